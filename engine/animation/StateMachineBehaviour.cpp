#include "engine/animation/StateMachineBehaviour.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, StateMachineBehaviours::Factory>& Table()
{
    static std::map<std::string, StateMachineBehaviours::Factory> table;
    return table;
}
} // namespace

bool StateMachineBehaviours::Register(const std::string& name, Factory factory)
{
    return Table().emplace(name, std::move(factory)).second;
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviours::Create(const std::string& name)
{
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second();
}

} // namespace engine
