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

} // namespace engine
