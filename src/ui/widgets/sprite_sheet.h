#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/render/EffectRenderer.h"

namespace Game {

// Plays a sprite sheet of `_uvTieX` columns and `_uvTieY` rows at `_fps` frames a second on the renderer of
// its object, by laying one frame of the main texture over it: frames run left to right, then top to
// bottom, counted from the scene's load. Only a change of frame touches the material (its own copy).
class sprite_sheet : public engine::Component {
public:
    int _uvTieX = 1;
    int _uvTieY = 1;
    int _fps = 10;

    // The frame shown; −1 before the first.
    int LastIndex() const { return _lastIndex; }

    // Without a renderer, or without a whole column and row, the component switches itself off.
    void Start() override;
    void Update() override;

    static void Declare(engine::Declaration<sprite_sheet>& d);

private:
    engine::Vector2 _size;
    engine::Ref<engine::EffectRenderer> _myRenderer;
    int _lastIndex = -1;
};

} // namespace Game
