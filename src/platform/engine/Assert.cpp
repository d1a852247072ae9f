/*
 * Sends failed assertions to one process-wide handler, which callers can swap and later restore.
 */
#include "engine/Assert.h"

#include "engine/Log.h"

#include <cstdlib>
#include <fmt/format.h>

namespace tf {
namespace {

AssertHandler& Handler() {
    static AssertHandler handler = [](std::string_view message, const char* file, int line) {
        Log::Error(fmt::format("[Assert] {} ({}:{})", message, file, line));
        std::abort();
    };
    return handler;
}

} // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

void AssertFailed(std::string_view message, const char* file, int line) {
    // The default handler aborts; if a replacement returns, execution continues after the failed
    // assertion.
    Handler()(message, file, line);
}

} // namespace tf
