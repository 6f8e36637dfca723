#include "engine/core/Fields.h"

namespace engine {

void ReadFloats(const DataNode& node, float* out, std::size_t count)
{
    if (!node.IsArray())
        return;
    for (std::size_t i = 0; i < count && i < node.Size(); ++i)
        out[i] = node[i].AsFloat(out[i]);
}

void FieldCodec<Quaternion>::Read(const DataNode& node, Quaternion& out, ReferenceResolver&)
{
    if (!node.IsArray())
        return;
    if (node.Size() == 4) {
        ReadFloats(node, &out.x, 4);
        return;
    }
    Vector3 euler = out.EulerAngles();
    ReadFloats(node, &euler.x, 3);
    out = Quaternion::Euler(euler);
}

void FieldCodec<AnimationCurve>::Read(const DataNode& node, AnimationCurve& out, ReferenceResolver&)
{
    if (!node.IsArray())
        return;
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < node.Size(); ++i) {
        float key[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        ReadFloats(node[i], key, 4);
        keys.emplace_back(key[0], key[1], key[2], key[3]);
    }
    out.SetKeys(std::move(keys));
}

} // namespace engine
