/*
 * Turns a character's current and maximum value into a floating bar. UpdateDisplayValue decides
 * whether the bar shows, then sizes the front sprite, writes the text and turns the bar. Start
 * fills in references left unset and collects the child objects that SetStatBarActive switches on
 * and off.
 */
#include "src/combat/WorldStatBar.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <string>

namespace Game::Combat {

void WorldStatBar::Start()
{
    if (!CamTrf)
        if (engine::Camera* camera = engine::Camera::Main())
            CamTrf = camera->transform();
    if (!TextMesh)
        TextMesh = gameObject().GetComponentInChildren<engine::ui::TextMesh>(true);
    Children.clear();
    for (engine::Transform* child : transform().Children()) {
        Children.emplace_back(child->gameObject());
        // A value pushed before the first frame may already have hidden the bar.
        child->gameObject().SetActive(isSetActive);
    }
}

void WorldStatBar::UpdateDisplayValue()
{
    // Both ends are excluded, so an empty or a full value hides the bar, and a maximum of 0 never
    // reaches the division below. With 37 of 50 the front sprite gets an x scale of 0.74 and the
    // text reads "74/100".
    if (!(current > 0.0f && current < max)) {
        SetStatBarActive(false);
        return;
    }
    SetStatBarActive(true);
    percentage = current / max;
    if (engine::Transform* front = SpriteFrontTrf.Get()) {
        const engine::Vector3 scale = front->LocalScale();
        front->SetLocalScale({percentage, scale.y, scale.z});
    }
    if (engine::ui::TextMesh* text = TextMesh.Get())
        text->SetText(std::to_string(std::lround(percentage * 100.0f)) + ofHundredString);
    if (engine::Transform* camera = CamTrf.Get())
        transform().SetRotation(camera->Rotation());
}

void WorldStatBar::SetStatBarActive(bool value)
{
    if (value == isSetActive)
        return;
    for (const engine::Ref<engine::GameObject>& child : Children)
        if (engine::GameObject* object = child.Get())
            object->SetActive(value);
    isSetActive = value;
}

void WorldStatBar::Declare(engine::Declaration<WorldStatBar>& d)
{
    d.Inherit<CharacterStatDisplay>()
        .Field("CamTrf", &WorldStatBar::CamTrf)
        .Field("SpriteFrontTrf", &WorldStatBar::SpriteFrontTrf)
        .Field("TextMesh", &WorldStatBar::TextMesh);
}

ENGINE_REGISTER_TYPE(Game::Combat::WorldStatBar);

} // namespace Game::Combat
