/*
 * Writes one step of a blend between t0 and t1 into the configuration, with a specialisation per
 * value type because each has its own setter.
 */
#include "src/camera/events/CameraTween.h"

#include "src/camera/Interpolation.h"

namespace Game::Character::Events {

using Utils::Interpolation;

template <>
void ValueTween<float>::Interpolate(float t)
{
    // Without a configuration the step is skipped.
    if (config)
        config->SetFloat(mode, key, Interpolation::LerpS(t0, t1, t));
}

template <>
void ValueTween<engine::Vector2>::Interpolate(float t)
{
    if (config)
        config->SetVector2(mode, key, Interpolation::LerpS(t0, t1, t));
}

template <>
void ValueTween<engine::Vector3>::Interpolate(float t)
{
    if (config)
        config->SetVector3(mode, key, Interpolation::LerpS(t0, t1, t));
}

} // namespace Game::Character::Events
