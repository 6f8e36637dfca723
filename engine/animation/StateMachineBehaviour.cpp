/*
 * Keeps behaviour settings as a small list of name and value pairs, searched in order, and
 * behaviour factories in one process-wide map that Register fills and Create reads.
 */
#include "engine/animation/StateMachineBehaviour.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, StateMachineBehaviours::Factory>& Table()
{
    // Built on first use, so registrations made by static initialisers in other source files find
    // it ready whatever order they run in.
    static std::map<std::string, StateMachineBehaviours::Factory> table;
    return table;
}
} // namespace

std::string_view StateBehaviourSettings::Get(std::string_view name) const
{
    for (const auto& [key, value] : values)
        if (key == name)
            return value;
    return {};
}

void StateBehaviourSettings::Set(std::string name, std::string value)
{
    for (auto& [key, held] : values)
        if (key == name) {
            held = std::move(value);
            return;
        }
    values.emplace_back(std::move(name), std::move(value));
}

bool StateMachineBehaviours::Register(const std::string& name, Factory factory)
{
    // A name already taken keeps its first factory and gives false.
    return Table().emplace(name, std::move(factory)).second;
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviours::Create(const std::string& name)
{
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second();
}

} // namespace engine
