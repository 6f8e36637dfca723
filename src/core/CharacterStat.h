#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "src/core/SlowUpdateProc.h"

#include <optional>
#include <string>

namespace Game::Combat {
class CharacterStatDisplay;
}

namespace Game::Character {

// A named value with a maximum and a regeneration rate (health, stamina, body armour), owned by its entity.
// Every setter keeps the amount within 0..Max and pushes it to the attached display.
class CharacterStat {
public:
    static constexpr float SlowUpdatePeriod = 1.0f;

    std::string Name;
    float Max = 100.0f;
    float Current = 0.0f;
    float RegenPerSecond = 0.0f;
    engine::Ref<Combat::CharacterStatDisplay> StatDisplay;

    CharacterStat() = default;
    CharacterStat(std::string name, float max, float regenPerSecond);
    // Copies the values; the cached rate and the display timer belong to each copy.
    CharacterStat(const CharacterStat& other);
    CharacterStat& operator=(const CharacterStat& other);

    // The regeneration of one physics step, computed on first use.
    float RegenModifier();
    // Call after changing RegenPerSecond.
    void UpdateRegenModifier();

    void Setup() { Setup(Max, Max); }
    void Setup(float current, float max);
    void SetAmount(float amount);
    // SetAmount, then the display hears of the change (a bar blinks).
    void Change(float amount);
    void Set(float value);

    // One regeneration step; the owner calls it once per physics step. The amount may pass Max by up to one
    // step until the next step caps it, and the display is refreshed at most once a second.
    void DoFixedUpdate();

    static void DeclareFields(engine::RecordFields<CharacterStat>& f);

private:
    void PushToDisplay();

    float regenStore = 0.0f;
    std::optional<SlowUpdateProc> slowUpdateProc;
};

} // namespace Game::Character
