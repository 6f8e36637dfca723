#pragma once

#include "engine/core/Asset.h"
#include "engine/core/TypeOf.h"

#include <vector>

namespace Game::GlobalComponent {

class PseudoDynamicObject;

// Settings shared by many street props, and the list of its enabled props. Only the props that have become
// physics bodies are walked by the speed clamp, so thousands of standing props cost nothing per step.
class PdoConfiguration : public engine::Asset {
public:
    int BodyMass = 190;
    float StayImpulse = 9000.0f;
    float MaxVelocity = 75.0f;
    float MaxSqrVelocity = 75.0f * 75.0f;

    void OnLoad() override { MaxSqrVelocity = MaxVelocity * MaxVelocity; }

    // Adds when not yet listed; removes when listed. Both take constant time.
    void Add(PseudoDynamicObject& pdo);
    void Remove(PseudoDynamicObject& pdo);
    // A listed prop that has just become a physics body joins the clamp.
    void AddDynamic(PseudoDynamicObject& pdo);

    // The speed clamp, once per physics step.
    void CallOnFixedUpdate();

    const std::vector<PseudoDynamicObject*>& UpdateList() const { return m_UpdateList; }
    const std::vector<PseudoDynamicObject*>& DynamicList() const { return dynamicList; }

    static void Declare(engine::Declaration<PdoConfiguration>& d);

private:
    static void Erase(std::vector<PseudoDynamicObject*>& list, int PseudoDynamicObject::*index, PseudoDynamicObject& pdo);

    std::vector<PseudoDynamicObject*> m_UpdateList; // the enabled props; each remembers its place
    std::vector<PseudoDynamicObject*> dynamicList;  // the enabled props with a body
};

} // namespace Game::GlobalComponent
