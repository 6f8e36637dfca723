/*
 * Collects reset callbacks as Registration objects are constructed and runs them, sorted by step,
 * on request.
 */
#include "src/core/ProgressReset.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Game {

namespace {

std::vector<std::pair<ProgressResetStep, ProgressReset::Action>>& Registered()
{
    // A function-local static exists by the time the first Registration needs it, whatever order
    // source files initialise in.
    static std::vector<std::pair<ProgressResetStep, ProgressReset::Action>> steps;
    return steps;
}

} // namespace

ProgressReset::Registration::Registration(ProgressResetStep step, Action action)
{
    Registered().emplace_back(step, action);
}

void ProgressReset::Run()
{
    auto steps = Registered();
    std::ranges::stable_sort(steps, {}, &std::pair<ProgressResetStep, Action>::first);
    for (const auto& [step, action] : steps) {
        action();
    }
}

} // namespace Game
