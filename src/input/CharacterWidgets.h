#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"
#include "src/input/JoyPad.h"
#include "src/input/Joystick.h"
#include "src/input/TouchPad.h"

namespace Game::GlobalComponent {

// The look-and-move widgets that several panels carry. Opening shows the look pad and the stick; the aim pad
// stays off, since only the fire-and-aim control switches it on while held.
class CharacterWidgets {
public:
    engine::Ref<JoyPad> AimJoystick;
    engine::Ref<TouchPad> RotatePad;
    engine::Ref<Joystick> MoveJoystick;

    template <typename T>
    static void DeclareWidgets(engine::Declaration<T>& d)
    {
        d.Field("AimJoystick", &CharacterWidgets::AimJoystick)
            .Field("RotatePad", &CharacterWidgets::RotatePad)
            .Field("MoveJoystick", &CharacterWidgets::MoveJoystick);
    }

    void OpenWidgets() const;
    void CloseWidgets() const;
    void DisableAimPad() const;
};

} // namespace Game::GlobalComponent
