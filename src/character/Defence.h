#pragma once

#include "engine/core/Fields.h"
#include "src/character/DamageType.h"

#include <string_view>
#include <vector>

namespace Game::Character {

// An entity's defence: the share of each damage type that is absorbed, kept within the limits as they stand
// when a value is set. Holds at most one entry per damage type, so what is set is what is read.
class Defence {
public:
    struct DefencePrimitive {
        Game::Character::DamageType DamageType = DamageType::Instant;
        float DefenceMultiplier = 0.0f;

        DefencePrimitive() = default;
        DefencePrimitive(Game::Character::DamageType damageType, float mult) : DamageType(damageType), DefenceMultiplier(mult) {}

        static void DeclareFields(engine::RecordFields<DefencePrimitive>& f);
    };

    std::vector<DefencePrimitive> defencePrimitives;
    float MinLimit = 0.0f;
    float MaxLimit = 1.0f;

    void Init(int capacity);
    // Folds entries of the same type that data listed twice into the first, keeping the last value (the one
    // that used to count), with one log line per fold naming `owner`.
    void MergeDuplicates(std::string_view owner);

    // 0 when there is no entry of the type.
    float GetValue(DamageType type) const;
    void SetValue(DamageType type, float defValue);

    void Set(const Defence& additionalDefence);
    void Add(const Defence& additionalDefence);
    void Sub(const Defence& additionalDefence);

    friend Defence operator+(const Defence& a, const Defence& b);
    friend Defence operator-(const Defence& a, const Defence& b);
    friend Defence operator*(const Defence& a, float k);

    static void DeclareFields(engine::RecordFields<Defence>& f);

private:
    DefencePrimitive* Find(DamageType type);
    const DefencePrimitive* Find(DamageType type) const;
};

} // namespace Game::Character
