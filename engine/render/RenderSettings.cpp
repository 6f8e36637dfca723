/*
 * Holds one process-wide set of linear fog values, which the setters, Reset and ApplySceneSettings
 * write and FogAmount turns into a blend factor for a distance.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Data.h"
#include "engine/core/Fields.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
struct Values {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
};

Values& Current()
{
    // Built on the first call, so the settings can be used even while other static objects are
    // being initialised.
    static Values values;
    return values;
}
} // namespace

bool RenderSettings::Fog() { return Current().fog; }
void RenderSettings::SetFog(bool enabled) { Current().fog = enabled; }
const Color& RenderSettings::FogColor() { return Current().fogColor; }
void RenderSettings::SetFogColor(const Color& color) { Current().fogColor = color; }
float RenderSettings::FogStartDistance() { return Current().fogStart; }
void RenderSettings::SetFogStartDistance(float distance) { Current().fogStart = distance; }
float RenderSettings::FogEndDistance() { return Current().fogEnd; }
void RenderSettings::SetFogEndDistance(float distance) { Current().fogEnd = distance; }

void RenderSettings::Reset() { Current() = Values(); }

void RenderSettings::ApplySceneSettings(const DataNode& settings)
{
    // Starting from the defaults keeps the previous scene's fog from showing through where a key
    // is absent, since each fallback below is the current value.
    Reset();
    Values& v = Current();
    v.fog = settings.Get("fog").AsBool(v.fog);
    if (settings.Get("fogColor").IsArray())
        ReadFloats(settings.Get("fogColor"), &v.fogColor.r, 4);
    v.fogStart = settings.Get("fogStartDistance").AsFloat(v.fogStart);
    v.fogEnd = settings.Get("fogEndDistance").AsFloat(v.fogEnd);
}

float RenderSettings::FogAmount(float distance)
{
    const Values& v = Current();
    if (!v.fog)
        return 0.0f;
    // An empty or reversed range would divide by zero or flip the ramp, so fog becomes a hard step
    // at fogEnd.
    if (v.fogEnd <= v.fogStart)
        return distance >= v.fogEnd ? 1.0f : 0.0f;
    // From 0 to 300, a distance of 75 gives 0.25.
    return Mathf::Clamp01((distance - v.fogStart) / (v.fogEnd - v.fogStart));
}

} // namespace engine
