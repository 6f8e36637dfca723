/*
 * Reads data nodes into fields and logs values that don't fit, naming the place and the field's
 * path. Codecs report through the FieldReader, while Part extends its path on the way into members
 * and array elements.
 */
#include "engine/core/Fields.h"

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

#include <algorithm>
#include <array>

namespace engine {

void FieldReader::WrongKind(const DataNode& found, std::string_view expected) const
{
    Log::Error("{}, field {}: expected {}, found {}", where, path, expected, found.Shown());
}

void FieldReader::UnknownName(const DataNode& found, const std::type_info& enumeration) const
{
    Log::Error("{}, field {}: {} is not a name of {}", where, path, found.Shown(), DemangledTypeName(enumeration));
}

// The length is taken before anything is appended, so it marks where this part begins. Inside
// "items", member "size" gives "items.size" and index 2 gives "items[2]".
FieldReader::Part::Part(FieldReader& reader, std::string_view member) : reader(reader), length(reader.path.size())
{
    if (!reader.path.empty())
        reader.path += '.';
    reader.path += member;
}

FieldReader::Part::Part(FieldReader& reader, std::size_t index) : reader(reader), length(reader.path.size())
{
    reader.path += '[' + std::to_string(index) + ']';
}

bool ReadFloats(const DataNode& node, float* out, std::size_t count)
{
    // Values are gathered here first, so a bad element leaves out untouched. A shorter array sets
    // only the leading values, and elements past count are ignored.
    std::array<float, 4> read{};
    count = std::min(count, read.size());
    if (!node.IsArray())
        return false;
    const std::size_t given = std::min(count, node.Size());
    for (std::size_t i = 0; i < given; ++i) {
        const DataNode element = node[i];
        if (!element.IsNumber() || !InRange<float>(element.AsDouble()))
            return false;
        read[i] = element.AsFloat();
    }
    std::copy_n(read.begin(), given, out);
    return true;
}

void ReadFloats(const DataNode& node, float* out, std::size_t count, FieldReader& reader)
{
    if (!ReadFloats(node, out, count))
        reader.WrongKind(node, "an array of numbers");
}

void FieldCodec<Quaternion>::Read(const DataNode& node, Quaternion& out, FieldReader& reader)
{
    if (node.IsArray() && node.Size() == 4) {
        ReadFloats(node, &out.x, 4, reader);
        return;
    }
    // Starting from the current angles lets a short array keep the rest: [0, 90] sets x and y and
    // leaves z as it was.
    Vector3 euler = out.EulerAngles();
    if (ReadFloats(node, &euler.x, 3))
        out = Quaternion::Euler(euler);
    else
        reader.WrongKind(node, "an array of numbers");
}

void FieldCodec<AnimationCurve>::Read(const DataNode& node, AnimationCurve& out, FieldReader& reader)
{
    if (!node.IsArray()) {
        reader.WrongKind(node, "an array of keys");
        return;
    }
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < node.Size(); ++i) {
        // Numbers a key leaves out stay zero, so [1, 5] becomes (1, 5, 0, 0).
        float key[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        FieldReader::Part part(reader, i);
        ReadFloats(node[i], key, 4, reader);
        keys.emplace_back(key[0], key[1], key[2], key[3]);
    }
    out.SetKeys(std::move(keys));
}

} // namespace engine
