/*
 * Holds the registered system factories in a function-local static, so a registration made during
 * static initialization finds the list already constructed.
 */
#include "engine/core/EngineSystem.h"

namespace engine {

namespace {
std::vector<StandardSystems::Entry>& Entries()
{
    static std::vector<StandardSystems::Entry> entries;
    return entries;
}
} // namespace

bool StandardSystems::Register(Factory make, std::initializer_list<FramePhase> phases)
{
    Entries().push_back({make, phases});
    return true;
}

const std::vector<StandardSystems::Entry>& StandardSystems::All() { return Entries(); }

} // namespace engine
