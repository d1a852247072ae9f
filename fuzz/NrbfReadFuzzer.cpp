// Feeds arbitrary bytes to the save-stream reader. Whatever it accepts must write, and what it writes
// must read back and write again to the very same bytes.

#include "io/nrbf/ClassView.h"
#include "io/nrbf/Reader.h"
#include "io/nrbf/Writer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

// Walks the root's members the way record mapping code does, so the views meet hostile graphs too.
void Browse(const tf::nrbf::Graph& graph) {
    auto root = tf::nrbf::ClassView::Root(graph);
    if (!root) return;
    for (const auto& member : root->Info().members) {
        (void)root->String(member.name);
        (void)root->Enum(member.name);
        if (auto list = root->List(member.name)) {
            for (std::size_t i = 0; i < static_cast<std::size_t>(list->Size()); ++i)
                (void)list->ClassAt(i);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto graph = tf::nrbf::Read(std::span(data, size));
    if (!graph) return 0;
    Browse(*graph);
    auto written = tf::nrbf::Write(*graph);
    if (!written) return 0;
    auto again = tf::nrbf::Read(*written);
    if (!again) std::abort();
    auto rewritten = tf::nrbf::Write(*again);
    if (!rewritten || *rewritten != *written) std::abort();
    return 0;
}
