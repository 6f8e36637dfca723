#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Color.h"

#include <vector>

namespace engine {

struct GradientColorKey {
    float time = 0.0f;
    Color color = Color::White();

    static void DeclareFields(RecordFields<GradientColorKey>& f);
};

// A colour (alpha included) over 0..1 through keys in time order, blended linearly between them and holding
// the end keys' colours beyond them; white without keys. In data: {"colorKeys": [{"time": 0, "color": [...]}]}.
struct Gradient {
    std::vector<GradientColorKey> colorKeys;

    Color Evaluate(float time) const;

    static void DeclareFields(RecordFields<Gradient>& f);
};

} // namespace engine
