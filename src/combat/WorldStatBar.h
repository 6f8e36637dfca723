#pragma once

#include "engine/ui/TextMesh.h"
#include "src/core/CharacterStatDisplay.h"

#include <vector>

namespace Game::Combat {

// A bar floating over a character, facing the camera, shown only while the character is hurt but alive: a
// front sprite scaled to the share left and a "37/100" text.
class WorldStatBar final : public CharacterStatDisplay {
public:
    static constexpr const char* ofHundredString = "/100";

    engine::Ref<engine::Transform> CamTrf;
    engine::Ref<engine::Transform> SpriteFrontTrf;
    engine::Ref<engine::ui::TextMesh> TextMesh;

    bool Shown() const { return isSetActive; }
    float Percentage() const { return percentage; }

    void Start() override;
    void UpdateDisplayValue() override;
    void OnChanged(float) override {}
    void SetStatBarActive(bool value);

    static void Declare(engine::Declaration<WorldStatBar>& d);

private:
    float percentage = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> Children;
    bool isSetActive = true;
};

} // namespace Game::Combat
