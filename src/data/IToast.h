#pragma once
/// IToast: a short message shown over the screens for some seconds. LogToast, the fallback until a
/// screen widget is given, writes the message to the log.

#include "engine/Log.h"

#include <string>
#include <string_view>

namespace Pellam {

class IToast {
public:
    virtual ~IToast() = default;
    virtual void Toast(std::string_view message, float seconds) = 0;
};

class LogToast final : public IToast {
public:
    void Toast(std::string_view message, float /*seconds*/) override {
        tf::Log::Info("[Toast] " + std::string(message));
    }
    static LogToast& Shared() {
        static LogToast toast;
        return toast;
    }
};

} // namespace Pellam
