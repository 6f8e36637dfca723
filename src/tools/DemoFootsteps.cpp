/*
 * Adds up the distance its object covers between updates and plays the next clip once a stride is
 * reached.
 */
#include "src/tools/DemoFootsteps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace Game::Tools {

void DemoFootsteps::OnEnable()
{
    source.Reset(GetComponent<engine::AudioSource>());
    lastPosition = transform().Position();
    // Starting afresh from the present position keeps a move made while disabled from counting as
    // walking.
    walked = 0.0f;
}

void DemoFootsteps::Update()
{
    const engine::Vector3 position = transform().Position();
    engine::Vector3 moved = position - lastPosition;
    // Height is dropped, so falling or riding straight up makes no steps.
    moved.y = 0.0f;
    lastPosition = position;
    walked += moved.Magnitude();
    if (walked < StrideLength || Footsteps.empty() || !source)
        return;
    // The surplus is dropped too: with a stride of 1, reaching 1.3 plays one step and counts again
    // from 0.
    walked = 0.0f;
    source->PlayOneShot(Footsteps[next], 1.0f);
    next = (next + 1) % Footsteps.size();
}

void DemoFootsteps::Declare(engine::Declaration<DemoFootsteps>& d)
{
    d.Field("Footsteps", &DemoFootsteps::Footsteps).Field("StrideLength", &DemoFootsteps::StrideLength);
}

} // namespace Game::Tools

ENGINE_REGISTER_TYPE(Game::Tools::DemoFootsteps);
