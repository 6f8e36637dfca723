/*
 * Keeps two unordered lists of raw prop pointers, the enabled props and those of them already
 * dynamic, and caps the speed of the second group. Each prop stores its own index in both lists,
 * so joining and leaving need no search. A prop must be removed before it is destroyed, since the
 * lists do not own it.
 */
#include "src/props/PdoConfiguration.h"

#include "engine/physics/Rigidbody.h"
#include "src/props/PseudoDynamicObject.h"

namespace Game::GlobalComponent {

void PdoConfiguration::Erase(std::vector<PseudoDynamicObject*>& list, int PseudoDynamicObject::*index, PseudoDynamicObject& pdo)
{
    // Swap and pop: with five entries, erasing index 1 moves entry 4 into slot 1 and sets its
    // index to 1, so order is not kept. The -1 is written last because the erased prop may itself
    // be the last entry.
    const int at = pdo.*index;
    PseudoDynamicObject* last = list.back();
    list[static_cast<std::size_t>(at)] = last;
    last->*index = at;
    list.pop_back();
    pdo.*index = -1;
}

void PdoConfiguration::Add(PseudoDynamicObject& pdo)
{
    if (pdo.updateIndex >= 0)
        return;
    pdo.joinedConfig = this;
    pdo.updateIndex = static_cast<int>(m_UpdateList.size());
    m_UpdateList.push_back(&pdo);
    // A prop whose component alone was disabled keeps its body, so it rejoins the clamp here.
    if (pdo.alreadyDynamic)
        AddDynamic(pdo);
}

void PdoConfiguration::AddDynamic(PseudoDynamicObject& pdo)
{
    if (pdo.updateIndex < 0 || pdo.joinedConfig.Get() != this || pdo.dynamicIndex >= 0)
        return;
    pdo.dynamicIndex = static_cast<int>(dynamicList.size());
    dynamicList.push_back(&pdo);
}

void PdoConfiguration::Remove(PseudoDynamicObject& pdo)
{
    if (pdo.updateIndex < 0 || pdo.joinedConfig.Get() != this)
        return;
    if (pdo.dynamicIndex >= 0)
        Erase(dynamicList, &PseudoDynamicObject::dynamicIndex, pdo);
    Erase(m_UpdateList, &PseudoDynamicObject::updateIndex, pdo);
    pdo.joinedConfig = nullptr;
}

void PdoConfiguration::CallOnFixedUpdate()
{
    const std::size_t count = dynamicList.size();
    for (std::size_t i = 0; i < count && i < dynamicList.size(); ++i) {
        engine::Rigidbody* body = dynamicList[i]->OwnRigidbody();
        if (!body)
            continue;
        const engine::Vector3 velocity = body->Velocity();
        // With a limit of 75 the squares are compared against 5625: a body at (60, 60, 0) has 7200
        // and is scaled back to length 75 in the same direction.
        if (velocity.SqrMagnitude() > MaxSqrVelocity)
            body->SetVelocity(velocity.Normalized() * MaxVelocity);
    }
}

void PdoConfiguration::Declare(engine::Declaration<PdoConfiguration>& d)
{
    d.Field("BodyMass", &PdoConfiguration::BodyMass)
        .Field("StayImpulse", &PdoConfiguration::StayImpulse)
        .Field("MaxVelocity", &PdoConfiguration::MaxVelocity);
}

ENGINE_REGISTER_TYPE(Game::GlobalComponent::PdoConfiguration);

} // namespace Game::GlobalComponent
