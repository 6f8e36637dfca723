/*
 * Keeps a small list of absorption shares by damage type and combines such lists. Reads and writes
 * go through Find, a linear search, and SetValue is where a value is clamped to the current
 * limits. Set, Add and Sub therefore change the limits first and the entries afterwards, and the
 * operators build their result from these same steps.
 */
#include "src/character/Defence.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Game::Character {

void Defence::DefencePrimitive::DeclareFields(engine::RecordFields<DefencePrimitive>& f)
{
    f.Field("DamageType", &DefencePrimitive::DamageType).Field("DefenceMultiplier", &DefencePrimitive::DefenceMultiplier);
}

void Defence::DeclareFields(engine::RecordFields<Defence>& f)
{
    f.Field("defencePrimitives", &Defence::defencePrimitives).Field("MinLimit", &Defence::MinLimit).Field("MaxLimit", &Defence::MaxLimit);
}

void Defence::Init(int capacity) { defencePrimitives.reserve(static_cast<std::size_t>(std::max(capacity, 0))); }

void Defence::MergeDuplicates(std::string_view owner)
{
    for (std::size_t i = 0; i < defencePrimitives.size(); ++i) {
        for (std::size_t j = i + 1; j < defencePrimitives.size();) {
            // The index moves on only past a different type: after an erase the next entry has
            // slid into place j. Shares of 0.2, 0.5 and 0.7 for one type end as a single 0.7, with
            // two warnings.
            if (defencePrimitives[j].DamageType != defencePrimitives[i].DamageType) {
                ++j;
                continue;
            }
            defencePrimitives[i].DefenceMultiplier = defencePrimitives[j].DefenceMultiplier;
            engine::Log::Warning("{}: defence lists {} more than once; the value {} is kept", owner,
                                 engine::EnumName(defencePrimitives[i].DamageType), defencePrimitives[i].DefenceMultiplier);
            defencePrimitives.erase(defencePrimitives.begin() + static_cast<std::ptrdiff_t>(j));
        }
    }
}

// The pointer leads into the vector, so adding or erasing an entry can invalidate it.
Defence::DefencePrimitive* Defence::Find(DamageType type)
{
    auto it = std::find_if(defencePrimitives.begin(), defencePrimitives.end(),
                           [type](const DefencePrimitive& p) { return p.DamageType == type; });
    return it == defencePrimitives.end() ? nullptr : &*it;
}

const Defence::DefencePrimitive* Defence::Find(DamageType type) const { return const_cast<Defence*>(this)->Find(type); }

float Defence::GetValue(DamageType type) const
{
    const DefencePrimitive* entry = Find(type);
    return entry ? entry->DefenceMultiplier : 0.0f;
}

void Defence::SetValue(DamageType type, float defValue)
{
    // With limits 0 and 1, a value of 1.3 is stored as 1 and -0.2 as 0.
    const float v = std::max(std::min(defValue, MaxLimit), MinLimit);
    if (DefencePrimitive* entry = Find(type))
        entry->DefenceMultiplier = v;
    else
        defencePrimitives.emplace_back(type, v);
}

// Types that the argument does not list keep the entries they had.
void Defence::Set(const Defence& additionalDefence)
{
    MinLimit = additionalDefence.MinLimit;
    MaxLimit = additionalDefence.MaxLimit;
    for (const DefencePrimitive& e : additionalDefence.defencePrimitives)
        SetValue(e.DamageType, e.DefenceMultiplier);
}

void Defence::Add(const Defence& additionalDefence)
{
    MinLimit += additionalDefence.MinLimit;
    MaxLimit += additionalDefence.MaxLimit;
    for (const DefencePrimitive& e : additionalDefence.defencePrimitives)
        SetValue(e.DamageType, GetValue(e.DamageType) + e.DefenceMultiplier);
}

void Defence::Sub(const Defence& additionalDefence)
{
    MinLimit -= additionalDefence.MinLimit;
    MaxLimit -= additionalDefence.MaxLimit;
    for (const DefencePrimitive& e : additionalDefence.defencePrimitives)
        SetValue(e.DamageType, GetValue(e.DamageType) - e.DefenceMultiplier);
}

Defence operator+(const Defence& a, const Defence& b)
{
    Defence result;
    result.Set(a);
    result.Add(b);
    return result;
}

Defence operator-(const Defence& a, const Defence& b)
{
    Defence result;
    result.Set(a);
    result.Sub(b);
    return result;
}

// The scaled shares are clamped to the limits of a, so 0.6 times 2 becomes 1 under a maximum of 1.
Defence operator*(const Defence& a, float k)
{
    Defence result;
    result.Set(a);
    for (const Defence::DefencePrimitive& e : a.defencePrimitives)
        result.SetValue(e.DamageType, result.GetValue(e.DamageType) * k);
    return result;
}

} // namespace Game::Character
