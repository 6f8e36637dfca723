#pragma once

#include <exception>
#include <utility>

namespace engine {

// Runs `call`; whatever it throws, a std::exception or anything else, goes to `report` as a text instead of on
// up, so the caller's remaining work (other handlers, other components) still runs. False when it threw.
template <typename Call, typename Report>
bool Guarded(Call&& call, Report&& report)
{
    try {
        std::forward<Call>(call)();
        return true;
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report("unknown exception");
    }
    return false;
}

} // namespace engine
