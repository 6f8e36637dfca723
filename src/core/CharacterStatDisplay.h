#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Game::Combat {

// Base of the displays a CharacterStat pushes its value into: a bar, a number, a bar over a character. With
// DoSlowUpdate it also refreshes itself every SlowUpdateRate seconds.
class CharacterStatDisplay : public engine::Component {
public:
    float current = 0.0f;
    float max = 100.0f; // 0 or less: no bound
    bool DoSlowUpdate = false;
    float SlowUpdateRate = 0.5f;

    void Awake() override;

    void Setup(float newMax, float newCurrent);
    void SetCurrent(float value);
    void SetMax(float value);
    void SlowUpdate() { UpdateDisplayValue(); }

    virtual void UpdateDisplayValue() = 0;
    // The stat changed by `amount`.
    virtual void OnChanged(float amount) = 0;

    static void Declare(engine::Declaration<CharacterStatDisplay>& d);

protected:
    // A part of the display: the one set, else the object's own; without one the error `missing` is logged
    // and the display disables itself.
    template <typename T>
    T* Part(engine::Ref<T>& part, const char* missing)
    {
        if (!part)
            part = gameObject().GetComponent<T>();
        if (!part) {
            engine::Log::Error("{}", missing);
            SetEnabled(false);
        }
        return part.Get();
    }
};

} // namespace Game::Combat
