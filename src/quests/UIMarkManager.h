#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace Game::GlobalComponent {

// One on-screen mark: the widget drawn over a world target.
class UIMarkViewBase : public engine::Component {
public:
    static void Declare(engine::Declaration<UIMarkViewBase>&) {}
};

// A mark and what it marks.
struct MarkContainer {
    engine::Ref<UIMarkViewBase> mark;
    engine::Ref<engine::Transform> target;
    // Closer than this the mark hides; 0 or less never hides.
    float MinDistanceView = 3.0f;
    engine::Vector3 offset;

    static void DeclareFields(engine::RecordFields<MarkContainer>& f);
};

// Draws screen-space marks over world targets; the static mark shows the marked quest's target.
class UIMarkManager : public engine::Component {
public:
    MarkContainer m_StaticMark;

    // The registered manager; none before one wakes.
    static UIMarkManager* Instance() { return instance.Get(); }
    static bool InstanceExist() { return static_cast<bool>(instance); }

    engine::Transform* TargetStaticMark() const { return m_StaticMark.target.Get(); }
    void SetTargetStaticMark(engine::Transform* target) { m_StaticMark.target = target; }
    // Shows or hides the static mark's object, when its state differs.
    void ActivateStaticMark(bool value);

    void Awake() override { instance = this; }

    static void Declare(engine::Declaration<UIMarkManager>& d);

private:
    static inline engine::Ref<UIMarkManager> instance;
};

} // namespace Game::GlobalComponent
