#pragma once

#include "engine/core/Data.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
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

// What a codec has while it reads one field: the references it resolves, and where the value sits, so that a
// bad value is reported in one line naming the file, object, component and field. A value of the wrong JSON
// kind is left as it was (an element of a list keeps its type's default).
class FieldReader {
public:
    // `where` names the file and what is read from it: "<file>: object \"Name\", component Type".
    FieldReader(ReferenceResolver& resolver, std::string where) : resolver(resolver), where(std::move(where)) {}

    Object* Resolve(const DataNode& reference) { return resolver.Resolve(reference); }

    void WrongKind(const DataNode& found, std::string_view expected) const;
    void UnknownName(const DataNode& found, const std::type_info& enumeration) const;

    // Names the part of a field being read (a field, a record's member, a list's element) while it lives.
    class Part {
    public:
        Part(FieldReader& reader, std::string_view member);
        Part(FieldReader& reader, std::size_t index);
        ~Part() { reader.path.resize(length); }
        Part(const Part&) = delete;
        Part& operator=(const Part&) = delete;

    private:
        FieldReader& reader;
        std::size_t length;
    };

private:
    ReferenceResolver& resolver;
    std::string where;
    std::string path; // "levels[1]", "stats.speed"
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

// Values that hold no references are copied as they are.
template <typename T>
struct PlainFieldCopy {
    static void Copy(T& dst, const T& src, const CloneMap&) { dst = src; }
};

// Whether `value` converts to T without overflowing (NaN does not).
template <typename T>
bool InRange(double value)
{
    if constexpr (std::is_integral_v<T>)
        return value >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
               value < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    else
        return value >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
               value <= static_cast<double>(std::numeric_limits<T>::max());
}

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T>>> : PlainFieldCopy<T> {
    static void Read(const DataNode& node, T& out, FieldReader& reader)
    {
        if constexpr (std::is_same_v<T, bool>) {
            if (node.IsBool())
                out = node.AsBool();
            else
                reader.WrongKind(node, "true or false");
        } else if (!node.IsNumber()) {
            reader.WrongKind(node, "a number");
        } else if (const double value = node.AsDouble(); !InRange<T>(value)) {
            reader.WrongKind(node, "a number in range");
        } else {
            out = static_cast<T>(value);
        }
    }
};

// Enumerations are written by name; a number still reads. Every enumeration read from data declares its
// names with its list (ENGINE_ENUM).
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> : PlainFieldCopy<T> {
    static_assert(NamedEnum<T>, "an enumeration read from data is declared with ENGINE_ENUM, which names its members");
    static void Read(const DataNode& node, T& out, FieldReader& reader)
    {
        if (node.IsNumber()) {
            if (InRange<int>(node.AsDouble()))
                out = static_cast<T>(node.AsInt());
            else
                reader.WrongKind(node, "a number in range");
        } else if (!node.IsString()) {
            reader.WrongKind(node, "a name or a number");
        } else if (auto value = EnumFromName<T>(node.AsString())) {
            out = *value;
        } else {
            reader.UnknownName(node, typeid(T));
        }
    }
};

template <>
struct FieldCodec<std::string> : PlainFieldCopy<std::string> {
    static void Read(const DataNode& node, std::string& out, FieldReader& reader)
    {
        if (node.IsString())
            out = node.AsString();
        else
            reader.WrongKind(node, "a string");
    }
};

// Vectors, colours and quaternions are arrays of numbers; quaternions are given as Euler angles in degrees.
// Reads up to `count` (at most 4) numbers; false, with `out` unchanged, when `node` is not an array of numbers.
bool ReadFloats(const DataNode& node, float* out, std::size_t count);
// The same, reporting a value of the wrong kind.
void ReadFloats(const DataNode& node, float* out, std::size_t count, FieldReader& reader);

template <>
struct FieldCodec<Vector2> : PlainFieldCopy<Vector2> {
    static void Read(const DataNode& node, Vector2& out, FieldReader& reader) { ReadFloats(node, &out.x, 2, reader); }
};
template <>
struct FieldCodec<Vector3> : PlainFieldCopy<Vector3> {
    static void Read(const DataNode& node, Vector3& out, FieldReader& reader) { ReadFloats(node, &out.x, 3, reader); }
};
template <>
struct FieldCodec<Vector4> : PlainFieldCopy<Vector4> {
    static void Read(const DataNode& node, Vector4& out, FieldReader& reader) { ReadFloats(node, &out.x, 4, reader); }
};
template <>
struct FieldCodec<Color> : PlainFieldCopy<Color> {
    static void Read(const DataNode& node, Color& out, FieldReader& reader) { ReadFloats(node, &out.r, 4, reader); }
};
template <>
struct FieldCodec<Quaternion> : PlainFieldCopy<Quaternion> {
    static void Read(const DataNode& node, Quaternion& out, FieldReader& reader);
};

// A curve is a list of keys, each [time, value] or [time, value, inTangent, outTangent].
template <>
struct FieldCodec<AnimationCurve> : PlainFieldCopy<AnimationCurve> {
    static void Read(const DataNode& node, AnimationCurve& out, FieldReader& reader);
};

template <typename T>
struct FieldCodec<Ref<T>> {
    static void Read(const DataNode& node, Ref<T>& out, FieldReader& reader)
    {
        if (node.IsNull())
            out.Reset();
        else if (node.IsObject())
            out.Reset(dynamic_cast<T*>(reader.Resolve(node)));
        else
            reader.WrongKind(node, "a reference or null");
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

// File assets (a texture, a sound) are named by their path under assets/ as Resources::Load finds it
// ("Sounds/Click"); null clears. A file that is missing (reported once) or of another kind leaves none.
template <typename T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<FileAsset, T>>> : PlainFieldCopy<std::shared_ptr<T>> {
    static void Read(const DataNode& node, std::shared_ptr<T>& out, FieldReader& reader)
    {
        if (node.IsNull())
            out.reset();
        else if (node.IsString())
            out = Resources::Load<T>(node.AsString());
        else
            reader.WrongKind(node, "a file path or null");
    }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Read(const DataNode& node, std::vector<T>& out, FieldReader& reader)
    {
        if (!node.IsArray()) {
            reader.WrongKind(node, "an array");
            return;
        }
        out.assign(node.Size(), T{});
        for (std::size_t i = 0; i < node.Size(); ++i) {
            FieldReader::Part element(reader, i);
            FieldCodec<T>::Read(node[i], out[i], reader);
        }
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
        readers.push_back([name, member](const DataNode& node, T& record, FieldReader& reader) {
            if (!node.Has(name))
                return;
            FieldReader::Part part(reader, name);
            FieldCodec<M>::Read(node.Get(name), record.*member, reader);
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

    std::vector<std::function<void(const DataNode&, T&, FieldReader&)>> readers;
    std::vector<std::function<void(T&, const T&, const CloneMap&)>> copiers;
};

template <DeclaresRecordFields T>
struct FieldCodec<T> {
    static void Read(const DataNode& node, T& out, FieldReader& reader)
    {
        if (!node.IsObject()) {
            reader.WrongKind(node, "an object");
            return;
        }
        for (auto& read : RecordFields<T>::Get().readers)
            read(node, out, reader);
    }
    static void Copy(T& dst, const T& src, const CloneMap& map)
    {
        for (auto& copy : RecordFields<T>::Get().copiers)
            copy(dst, src, map);
    }
};

} // namespace engine
