#pragma once

#include <chrono>
#include <future>
#include <utility>

#include "engine/RunEvents.h"

namespace orvanta {

// Does a step the disk may take long over (a sync, writing a large output) on a helper
// thread, telling events every few milliseconds that the run is waiting, so that a window
// can keep painting. Nothing else runs meanwhile: the caller waits for the step's result.
template <typename Work>
auto WhileWaiting(RunEvents& events, Work&& work) {
    auto result = std::async(std::launch::async, std::forward<Work>(work));
    while (result.wait_for(std::chrono::milliseconds(15)) != std::future_status::ready) {
        events.waiting();
    }
    return result.get();
}

}  // namespace orvanta
