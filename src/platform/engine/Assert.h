#pragma once
// TF_ASSERT(condition, "what the caller did wrong"): programmer errors.
// The handler is replaceable so tests can turn a failed assert into a test failure.

#include <functional>
#include <string_view>
#include <utility>

namespace tf {

using AssertHandler = std::function<void(std::string_view message, const char* file, int line)>;

/// Replaces the handler (default: log the message and abort). Returns the previous one.
AssertHandler SetAssertHandler(AssertHandler handler);
void AssertFailed(std::string_view message, const char* file, int line);

} // namespace tf

#define TF_ASSERT(condition, message)                                                                        \
    do {                                                                                                     \
        if (!(condition)) ::tf::AssertFailed(message, __FILE__, __LINE__);                                   \
    } while (false)
