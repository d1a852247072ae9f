// The reader's memory stays within a multiple of the stream's size, measured on the real heap.
#include "TestFiles.h"
#include "io/nrbf/Reader.h"

#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TF_HEAP_HOOKS 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

namespace tf::nrbf {
namespace {

using test::Bytes;

#ifdef TF_HEAP_HOOKS
std::size_t live = 0;
std::size_t peak = 0;
bool counting = false;

void OnMalloc(const volatile void*, std::size_t size) {
    if (!counting) return;
    live += size;
    peak = std::max(peak, live);
}
void OnFree(const volatile void* ptr) {
    if (!counting || !ptr) return;
    const std::size_t size = __sanitizer_get_allocated_size(const_cast<const void*>(ptr));
    live = size > live ? 0 : live - size;
}

/// Peak bytes allocated on the heap while `bytes` is read (and its result dropped).
std::size_t PeakOfRead(const std::vector<std::uint8_t>& bytes, bool& ok) {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    EXPECT_TRUE(installed);
    live = peak = 0;
    counting = true;
    ok = Read(bytes).Ok();
    counting = false;
    return peak;
}
#endif

struct Crafted {
    std::string_view name;
    std::vector<std::uint8_t> bytes;
};

// clang-format off
std::vector<Crafted> CraftedStreams() {
    std::vector<Crafted> cases;
    cases.push_back({"a million nulls in one run (fixture)", test::ReadVector("crafted/null_run.gd")});
    // Untyped members cost one byte each on the wire and a name, a type and a value in memory.
    Bytes members = Bytes().Header().Library(2);
    members.U8(3).I32(1).Lps("C").I32(100000);
    for (int i = 0; i < 100000; ++i) members.Lps("");
    members.I32(2);
    for (int i = 0; i < 100000; ++i) members.U8(10);
    cases.push_back({"a class of 100000 unnamed members", members.U8(11)});
    // Six bytes per object on the wire.
    Bytes strings = Bytes().Header().U8(16).I32(1).I32(60000);
    for (int id = 2; id < 60002; ++id) strings.U8(6).I32(id).Lps("");
    cases.push_back({"60000 empty strings", strings.U8(11)});
    // One class description reused: nine bytes per object, one per member value.
    Bytes reused = Bytes().Header().Library(2).U8(16).I32(1).I32(20000);
    reused.U8(3).I32(2).Lps("C").I32(4).Lps("a").Lps("b").Lps("c").Lps("d").I32(2).U8(10).U8(10).U8(10).U8(10);
    for (int id = 3; id < 20002; ++id) reused.U8(1).I32(id).I32(2).U8(10).U8(10).U8(10).U8(10);
    cases.push_back({"one class description reused by 20000 objects", reused.U8(11)});
    return cases;
}
// clang-format on

TEST(NrbfMemoryBound, CraftedStreamsAreRefusedBeforeTheyTakeMuchMemory) {
    for (const Crafted& c : CraftedStreams()) {
        SCOPED_TRACE(c.name);
        auto graph = Read(c.bytes);
        ASSERT_FALSE(graph.Ok());
        EXPECT_NE(graph.Err().message.find("too many for its size"), std::string::npos)
            << graph.Err().ToString();
    }
}

TEST(NrbfMemoryBound, TheHeapStaysWithinTheBudgetOfTheBytesRead) {
#ifndef TF_HEAP_HOOKS
    GTEST_SKIP() << "heap hooks need the sanitizer build";
#else
    const std::size_t perByte = ReadLimits{}.memoryPerByte;
    std::vector<Crafted> cases = CraftedStreams();
    for (std::string_view file : {"new.gd", "progress.gd", "edge.gd"})
        cases.push_back({file, test::ReadVector(file)});
    for (const Crafted& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        const std::size_t used = PeakOfRead(c.bytes, ok);
        EXPECT_LE(used, perByte * c.bytes.size() + (std::size_t{256} << 10))
            << used / c.bytes.size() << " bytes per byte read";
        EXPECT_EQ(ok, c.name.ends_with(".gd")) << "only the genuine saves read";
    }
#endif
}

} // namespace
} // namespace tf::nrbf
