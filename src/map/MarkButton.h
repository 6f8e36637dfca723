#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

namespace Game::MapStuff {

class MarkForMiniMap;

// On a clickable mark's icon: a tap on the full map that lands on the icon reaches the mark through it.
class MarkButton : public engine::Component {
public:
    engine::Ref<MarkForMiniMap> mark;

    void Init(MarkForMiniMap* clicked) { mark = clicked; }
    void OnMarkClick();

    static void Declare(engine::Declaration<MarkButton>& d);
};

} // namespace Game::MapStuff
