/*
 * The handler only sets a flag that ordinary code polls; finding it already set, it restores the
 * default action and raises the signal again.
 */
#include "StopSignals.h"

#include <csignal>

namespace app {
namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnStopSignal(int signal) {
    if (stopRequested) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stopRequested = 1;
}

} // namespace

void InstallStopSignals() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

bool StopRequested() {
    return stopRequested != 0;
}

} // namespace app
