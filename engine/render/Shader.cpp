/*
 * Interns parameter names as consecutive integers: a deque holds the names by id, and a map whose
 * keys view those stored names gives the id back. Asking for an unknown name adds it, and no entry
 * is removed, so ids and returned references stay good.
 */
#include "engine/render/Shader.h"

#include <deque>
#include <unordered_map>

namespace engine {

namespace {
struct PropertyNames {
    std::deque<std::string> names; // by id; a deque keeps the keys below where they are
    std::unordered_map<std::string_view, int> ids;
};

PropertyNames& Names()
{
    static PropertyNames table;
    return table;
}
} // namespace

int Shader::PropertyToID(std::string_view name)
{
    PropertyNames& table = Names();
    if (auto it = table.ids.find(name); it != table.ids.end())
        return it->second;
    const int id = static_cast<int>(table.names.size());
    // The key views the stored copy, since the caller's text may be gone after the call.
    table.ids.emplace(table.names.emplace_back(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id)
{
    static const std::string none;
    const PropertyNames& table = Names();
    return id >= 0 && static_cast<std::size_t>(id) < table.names.size() ? table.names[static_cast<std::size_t>(id)]
                                                                         : none;
}

int Shader::ColorId()
{
    static const int id = PropertyToID("_Color");
    return id;
}

int Shader::MainTexId()
{
    static const int id = PropertyToID("_MainTex");
    return id;
}

} // namespace engine
