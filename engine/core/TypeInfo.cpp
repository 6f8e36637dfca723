/*
 * Numbers the described types, looks up their fields, operations and bases, and keeps the registry
 * that turns a name into a type. Both the counter and the registry sit in function-local statics,
 * because registration runs from static initializers in other source files and may come before
 * this file's own. Reading an object's data goes key by key through the field lookup to the reader
 * stored with the field.
 */
#include "engine/core/TypeInfo.h"

#include "engine/core/Log.h"
#include "engine/core/MessageText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace engine {

namespace {
std::uint32_t& Described()
{
    static std::uint32_t count = 0;
    return count;
}
} // namespace

std::uint32_t NextTypeIndex() { return Described()++; }

std::uint32_t DescribedTypeCount() { return Described(); }

bool TypeInfo::IsA(const TypeInfo& other) const
{
    for (const TypeInfo* type = this; type; type = type->base)
        if (type == &other)
            return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const
{
    // Inherited fields are already in this list, so the bases need no walk. When a name occurs
    // twice, the one declared first wins.
    for (auto& f : fields)
        if (f.name == fieldName)
            return &f;
    return nullptr;
}

void TypeInfo::ReadFields(Object& target, const DataNode& values, FieldReader& reader, const std::string& source) const
{
    for (const std::string& key : values.Keys()) {
        const FieldInfo* field = FindField(key);
        if (!field) {
            Log::Warning("{}: {} has no field {}", source, name, Quoted(key));
            continue;
        }
        FieldReader::Part part(reader, key);
        field->read(target, values.Get(key), reader);
    }
}

const OperationInfo* TypeInfo::FindOperation(const std::string& operationName) const
{
    for (auto& op : operations)
        if (op.name == operationName)
            return &op;
    return nullptr;
}

std::string DemangledTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter; on failure the
    // mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && raw ? raw.get() : type.name();
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Turns "Game::Door" into "Game.Door": the extra step skips the second colon.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

namespace {
struct Registry {
    std::map<std::string, const TypeInfo*> byFullName;
    std::multimap<std::string, const TypeInfo*> byShortName;
};
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}
} // namespace

bool TypeRegistry::Register(const TypeInfo& type)
{
    Registry& r = TheRegistry();
    // A repeated full name keeps the first entry and adds no short name, which would otherwise
    // become ambiguous with itself.
    if (r.byFullName.emplace(type.fullName, &type).second)
        r.byShortName.emplace(type.name, &type);
    return true;
}

const TypeInfo* TypeRegistry::Find(const std::string& name)
{
    Registry& r = TheRegistry();
    if (auto it = r.byFullName.find(name); it != r.byFullName.end())
        return it->second;
    auto [first, last] = r.byShortName.equal_range(name);
    if (first == last)
        return nullptr;
    if (std::next(first) != last) {
        Log::Error("the type name \"{}\" is ambiguous; use the full name", name);
        return nullptr;
    }
    return first->second;
}

} // namespace engine
