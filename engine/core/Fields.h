#pragma once

#include "engine/core/Data.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

// Resolves the references a data file makes to other objects: {"ref": "path/in/tree", "component": "Type"},
// {"asset": "Config/Name"} or {"template": "Prefabs/Name"}.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    virtual Object* Resolve(const DataNode& reference) = 0;
};

// Maps objects of a cloned tree to their copies; objects outside the tree map to themselves.
class CloneMap {
public:
    virtual ~CloneMap() = default;
    virtual Object* Map(Object* original) const = 0;
};

// How one field type is read from data and copied into a clone.
template <typename T, typename Enable = void>
struct FieldCodec;

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    static void Read(const DataNode& node, T& out, ReferenceResolver&)
    {
        if constexpr (std::is_same_v<T, bool>)
            out = node.AsBool(out);
        else if constexpr (std::is_integral_v<T>)
            out = static_cast<T>(node.AsDouble(static_cast<double>(out)));
        else
            out = static_cast<T>(node.AsDouble(static_cast<double>(out)));
    }
    static void Copy(T& dst, const T& src, const CloneMap&) { dst = src; }
};

// Enumerations are written as their integer value.
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const DataNode& node, T& out, ReferenceResolver&)
    {
        if (node.IsNumber())
            out = static_cast<T>(node.AsInt());
    }
    static void Copy(T& dst, const T& src, const CloneMap&) { dst = src; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const DataNode& node, std::string& out, ReferenceResolver&) { out = node.AsString(out); }
    static void Copy(std::string& dst, const std::string& src, const CloneMap&) { dst = src; }
};

// Vectors, colours and quaternions are arrays of numbers; quaternions are given as Euler angles in degrees.
void ReadFloats(const DataNode& node, float* out, std::size_t count);

template <>
struct FieldCodec<Vector2> {
    static void Read(const DataNode& node, Vector2& out, ReferenceResolver&) { ReadFloats(node, &out.x, 2); }
    static void Copy(Vector2& dst, const Vector2& src, const CloneMap&) { dst = src; }
};
template <>
struct FieldCodec<Vector3> {
    static void Read(const DataNode& node, Vector3& out, ReferenceResolver&) { ReadFloats(node, &out.x, 3); }
    static void Copy(Vector3& dst, const Vector3& src, const CloneMap&) { dst = src; }
};
template <>
struct FieldCodec<Vector4> {
    static void Read(const DataNode& node, Vector4& out, ReferenceResolver&) { ReadFloats(node, &out.x, 4); }
    static void Copy(Vector4& dst, const Vector4& src, const CloneMap&) { dst = src; }
};
template <>
struct FieldCodec<Color> {
    static void Read(const DataNode& node, Color& out, ReferenceResolver&) { ReadFloats(node, &out.r, 4); }
    static void Copy(Color& dst, const Color& src, const CloneMap&) { dst = src; }
};
template <>
struct FieldCodec<Quaternion> {
    static void Read(const DataNode& node, Quaternion& out, ReferenceResolver&);
    static void Copy(Quaternion& dst, const Quaternion& src, const CloneMap&) { dst = src; }
};

// A curve is a list of keys, each [time, value] or [time, value, inTangent, outTangent].
template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const DataNode& node, AnimationCurve& out, ReferenceResolver&);
    static void Copy(AnimationCurve& dst, const AnimationCurve& src, const CloneMap&) { dst = src; }
};

template <typename T>
struct FieldCodec<Ref<T>> {
    static void Read(const DataNode& node, Ref<T>& out, ReferenceResolver& resolver)
    {
        if (node.IsNull()) {
            out.Reset();
            return;
        }
        out.Reset(dynamic_cast<T*>(resolver.Resolve(node)));
    }
    static void Copy(Ref<T>& dst, const Ref<T>& src, const CloneMap& map)
    {
        T* original = src.Get();
        if (!original) {
            dst.Reset();
            return;
        }
        Object* mapped = map.Map(dynamic_cast<Object*>(original));
        dst.Reset(dynamic_cast<T*>(mapped));
    }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Read(const DataNode& node, std::vector<T>& out, ReferenceResolver& resolver)
    {
        if (!node.IsArray())
            return;
        out.assign(node.Size(), T{});
        for (std::size_t i = 0; i < node.Size(); ++i)
            FieldCodec<T>::Read(node[i], out[i], resolver);
    }
    static void Copy(std::vector<T>& dst, const std::vector<T>& src, const CloneMap& map)
    {
        dst.assign(src.size(), T{});
        for (std::size_t i = 0; i < src.size(); ++i)
            FieldCodec<T>::Copy(dst[i], src[i], map);
    }
};

// Plain records with a `static void DeclareFields(RecordFields<T>&)` are read member by member.
template <typename T>
class RecordFields;

template <typename T>
concept DeclaresRecordFields = requires(RecordFields<T>& fields) { T::DeclareFields(fields); };

template <typename T>
class RecordFields {
public:
    template <typename M>
    RecordFields& Field(const char* name, M T::*member)
    {
        readers.push_back([name, member](const DataNode& node, T& record, ReferenceResolver& resolver) {
            if (node.Has(name))
                FieldCodec<M>::Read(node.Get(name), record.*member, resolver);
        });
        copiers.push_back([member](T& dst, const T& src, const CloneMap& map) {
            FieldCodec<M>::Copy(dst.*member, src.*member, map);
        });
        return *this;
    }

    static const RecordFields& Get()
    {
        static const RecordFields fields = [] {
            RecordFields f;
            T::DeclareFields(f);
            return f;
        }();
        return fields;
    }

    std::vector<std::function<void(const DataNode&, T&, ReferenceResolver&)>> readers;
    std::vector<std::function<void(T&, const T&, const CloneMap&)>> copiers;
};

template <DeclaresRecordFields T>
struct FieldCodec<T> {
    static void Read(const DataNode& node, T& out, ReferenceResolver& resolver)
    {
        for (auto& read : RecordFields<T>::Get().readers)
            read(node, out, resolver);
    }
    static void Copy(T& dst, const T& src, const CloneMap& map)
    {
        for (auto& copy : RecordFields<T>::Get().copiers)
            copy(dst, src, map);
    }
};

} // namespace engine
