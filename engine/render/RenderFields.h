#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Rect.h"
#include "engine/render/ValueRange.h"

#include <optional>

namespace engine {

// How the render components' data fields are read that the core codecs do not cover.

// A colour that data may leave out: absent means "not set", not black.
template <>
struct FieldCodec<std::optional<Color>> {
    static void Read(const DataNode& node, std::optional<Color>& out, FieldReader& reader)
    {
        if (node.IsNull()) {
            out.reset();
            return;
        }
        Color c = out.value_or(Color::White());
        if (ReadFloats(node, &c.r, 4))
            out = c;
        else
            reader.WrongKind(node, "a colour or null");
    }
    static void Copy(std::optional<Color>& dst, const std::optional<Color>& src, const CloneMap&) { dst = src; }
};

// [x, y, width, height].
template <>
struct FieldCodec<Rect> {
    static void Read(const DataNode& node, Rect& out, FieldReader& reader)
    {
        float v[4] = {out.x, out.y, out.width, out.height};
        ReadFloats(node, v, 4, reader);
        out = Rect(v[0], v[1], v[2], v[3]);
    }
    static void Copy(Rect& dst, const Rect& src, const CloneMap&) { dst = src; }
};

// A number, or [min, max].
template <>
struct FieldCodec<FloatRange> : PlainFieldCopy<FloatRange> {
    static void Read(const DataNode& node, FloatRange& out, FieldReader& reader)
    {
        if (node.IsNumber()) {
            out = FloatRange(node.AsFloat());
            return;
        }
        float ends[2] = {out.min, out.max};
        ReadFloats(node, ends, 2, reader);
        out = FloatRange(ends[0], ends[1]);
    }
};

// A colour, or [colour, colour].
template <>
struct FieldCodec<ColorRange> : PlainFieldCopy<ColorRange> {
    static void Read(const DataNode& node, ColorRange& out, FieldReader& reader)
    {
        if (node.IsArray() && node.Size() == 2 && node[std::size_t{0}].IsArray()) {
            FieldCodec<Color>::Read(node[std::size_t{0}], out.min, reader);
            FieldCodec<Color>::Read(node[std::size_t{1}], out.max, reader);
            return;
        }
        Color c = out.min;
        FieldCodec<Color>::Read(node, c, reader);
        out = ColorRange(c);
    }
};

} // namespace engine
