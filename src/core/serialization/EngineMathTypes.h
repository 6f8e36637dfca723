#pragma once

#include "src/core/serialization/TypeDescriptor.h"

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

// The engine's math values in their saved form: an object of their public fields, e.g. {"x":1.0,"y":2.0,"z":3.0}.
// The descriptions live beside the engine's types so that argument-dependent lookup finds them.
namespace engine {

inline void Describe(Game::Serialization::TypeDescriptor<Vector2>& d)
{
    d.Name("engine.Vector2", "engine").Member("x", &Vector2::x).Member("y", &Vector2::y);
}

inline void Describe(Game::Serialization::TypeDescriptor<Vector3>& d)
{
    d.Name("engine.Vector3", "engine").Member("x", &Vector3::x).Member("y", &Vector3::y).Member("z", &Vector3::z);
}

inline void Describe(Game::Serialization::TypeDescriptor<Vector4>& d)
{
    d.Name("engine.Vector4", "engine")
        .Member("x", &Vector4::x)
        .Member("y", &Vector4::y)
        .Member("z", &Vector4::z)
        .Member("w", &Vector4::w);
}

inline void Describe(Game::Serialization::TypeDescriptor<Quaternion>& d)
{
    d.Name("engine.Quaternion", "engine")
        .Member("x", &Quaternion::x)
        .Member("y", &Quaternion::y)
        .Member("z", &Quaternion::z)
        .Member("w", &Quaternion::w);
}

inline void Describe(Game::Serialization::TypeDescriptor<Color>& d)
{
    d.Name("engine.Color", "engine").Member("r", &Color::r).Member("g", &Color::g).Member("b", &Color::b).Member("a", &Color::a);
}

} // namespace engine
