#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <system_error>

#include "engine/RunEvents.h"

namespace orvanta {

// Does a step the disk may take long over (a sync, writing a large output) on a helper
// thread, telling events every few milliseconds that the run is waiting, so that a window
// can keep painting. Nothing else runs meanwhile: the caller waits for the step's result.
// When no thread can be started, the step runs here all the same: the end of a run must not
// be lost for want of a thread.
template <typename Work>
auto WhileWaiting(RunEvents& events, Work&& work) {
    std::future<decltype(work())> result;
    try {
        result = std::async(std::launch::async, std::ref(work));
    } catch (const std::system_error&) {
        return work();
    }
    while (result.wait_for(std::chrono::milliseconds(15)) != std::future_status::ready) {
        events.waiting();
    }
    return result.get();
}

}  // namespace orvanta
