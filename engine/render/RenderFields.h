#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/math/Rect.h"

#include <optional>
#include <string>
#include <utility>

namespace engine {

// How the render components' data fields are read that the core codecs do not cover.

// A colour that data may leave out: absent means "not set", not black.
template <>
struct FieldCodec<std::optional<Color>> {
    static void Read(const DataNode& node, std::optional<Color>& out, ReferenceResolver&)
    {
        if (!node.IsArray()) {
            out.reset();
            return;
        }
        Color c = out.value_or(Color::White());
        ReadFloats(node, &c.r, 4);
        out = c;
    }
    static void Copy(std::optional<Color>& dst, const std::optional<Color>& src, const CloneMap&) { dst = src; }
};

// [x, y, width, height].
template <>
struct FieldCodec<Rect> {
    static void Read(const DataNode& node, Rect& out, ReferenceResolver&)
    {
        float v[4] = {out.x, out.y, out.width, out.height};
        ReadFloats(node, v, 4);
        out = Rect(v[0], v[1], v[2], v[3]);
    }
    static void Copy(Rect& dst, const Rect& src, const CloneMap&) { dst = src; }
};

// Reads an enumeration that data names by its name ("SolidColor") or by its number.
template <typename T, std::size_t N>
void ReadNamedEnum(const DataNode& node, T& out, const std::pair<const char*, T> (&names)[N])
{
    if (node.IsNumber()) {
        out = static_cast<T>(node.AsInt());
        return;
    }
    if (!node.IsString())
        return;
    const std::string text = node.AsString();
    for (const auto& [name, value] : names)
        if (text == name) {
            out = value;
            return;
        }
    Log::Error("unknown value \"{}\" for {}", text, DemangledTypeName(typeid(T)));
}

} // namespace engine
