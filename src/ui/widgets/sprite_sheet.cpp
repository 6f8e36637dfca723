/*
 * Start checks the sheet and works out the size of one frame; Update turns the scene's time into a
 * frame index and moves the texture when that index changes.
 */
#include "src/ui/widgets/sprite_sheet.h"

#include "engine/core/Time.h"
#include "engine/core/TypeOf.h"

namespace Game {

void sprite_sheet::Start()
{
    _myRenderer = GetComponent<engine::EffectRenderer>();
    // A sheet without a column or a row has no frame to show and would divide by zero.
    if (!_myRenderer || _uvTieX < 1 || _uvTieY < 1) {
        SetEnabled(false);
        return;
    }
    // The share of the texture one frame takes: 4 columns and 2 rows give 0.25 by 0.5.
    _size = {1.0f / static_cast<float>(_uvTieX), 1.0f / static_cast<float>(_uvTieY)};
}

void sprite_sheet::Update()
{
    engine::EffectRenderer* renderer = _myRenderer.Get();
    if (renderer == nullptr)
        return;
    const auto frame = static_cast<long long>(engine::Time::TimeSinceLevelLoad() * static_cast<float>(_fps));
    // The sheet loops: 8 frames at 10 a second show index 5 at 1.35 s (13 % 8).
    const int index = static_cast<int>(frame % (static_cast<long long>(_uvTieX) * _uvTieY));
    if (index == _lastIndex)
        return;
    const int u = index % _uvTieX;
    const int v = index / _uvTieX;
    engine::Material& material = renderer->GetMaterial();
    // Texture offsets count from the bottom, rows from the top: in a 4 by 2 sheet index 5 is
    // column 1, row 1, with offset (0.25, 0).
    material.SetTextureOffset("_MainTex", {static_cast<float>(u) * _size.x, 1.0f - _size.y - static_cast<float>(v) * _size.y});
    material.SetTextureScale("_MainTex", _size);
    _lastIndex = index;
}

void sprite_sheet::Declare(engine::Declaration<sprite_sheet>& d)
{
    d.Field("_uvTieX", &sprite_sheet::_uvTieX).Field("_uvTieY", &sprite_sheet::_uvTieY).Field("_fps", &sprite_sheet::_fps);
}

ENGINE_REGISTER_TYPE(Game::sprite_sheet);

} // namespace Game
