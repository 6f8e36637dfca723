#include "engine/animation/Animator.h"

#include "engine/core/GameObject.h"

#include <cstdint>

namespace engine {

void Animator::Declare(Declaration<Animator>& d) { d.Field("controller", &Animator::controller); }

int Animator::StringToHash(const std::string& name)
{
    // FNV-1a: stable across runs and builds, so hashes may be kept in data.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

bool Animator::IsInitialized() const { return awake && HasController() && gameObject().ActiveInHierarchy(); }

const Animator::Parameter* Animator::Find(int id, Kind kind) const
{
    auto it = parameters.find(id);
    return it != parameters.end() && it->second.kind == kind ? &it->second : nullptr;
}

void Animator::SetBool(int id, bool value) { parameters[id] = {Kind::Bool, value ? 1.0f : 0.0f, 0}; }

bool Animator::GetBool(int id) const
{
    const Parameter* p = Find(id, Kind::Bool);
    if (!p)
        p = Find(id, Kind::Trigger);
    return p && p->number != 0.0f;
}

void Animator::SetFloat(int id, float value) { parameters[id] = {Kind::Float, value, 0}; }

float Animator::GetFloat(int id) const
{
    const Parameter* p = Find(id, Kind::Float);
    return p ? p->number : 0.0f;
}

void Animator::SetInteger(int id, int value) { parameters[id] = {Kind::Int, 0.0f, value}; }

int Animator::GetInteger(int id) const
{
    const Parameter* p = Find(id, Kind::Int);
    return p ? p->integer : 0;
}

void Animator::SetTrigger(int id) { parameters[id] = {Kind::Trigger, 1.0f, 0}; }

void Animator::ResetTrigger(int id) { parameters[id] = {Kind::Trigger, 0.0f, 0}; }

bool Animator::IsTriggerSet(int id) const
{
    const Parameter* p = Find(id, Kind::Trigger);
    return p && p->number != 0.0f;
}

ENGINE_REGISTER_TYPE(Animator);

} // namespace engine
