// Waiting on the simulator's log of received lines. A command with no reply after it, as the
// last one before a link breaks, reaches the log some time after it was sent, once the
// simulator has carried it out: a test waits for the lines it expects, and may then read what
// they did. The wait is a few seconds at the most; a line that never comes ends it.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "quarnsim/Simulator.h"
#include "tests/support/WaitUntil.h"

namespace corvane::testing {

// The log once `complete` holds for it, taken whole and cleared.
inline std::vector<std::string> TakeLinesWhen(
    quarnsim::Simulator& sim,
    const std::function<bool(const std::vector<std::string>&)>& complete) {
    testsupport::WaitUntil([&] { return complete(sim.ReceivedLines()); },
                           std::chrono::milliseconds(5000));
    return sim.TakeReceivedLines();
}

// The log once it holds `count` lines.
inline std::vector<std::string> TakeLinesCount(quarnsim::Simulator& sim, size_t count) {
    return TakeLinesWhen(
        sim, [count](const std::vector<std::string>& lines) { return lines.size() >= count; });
}

// The log once it holds `last`.
inline std::vector<std::string> TakeLinesThrough(quarnsim::Simulator& sim,
                                                 const std::string& last) {
    return TakeLinesWhen(sim, [&last](const std::vector<std::string>& lines) {
        return std::find(lines.begin(), lines.end(), last) != lines.end();
    });
}

}  // namespace corvane::testing
