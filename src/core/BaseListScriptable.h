#pragma once

#include "engine/core/Asset.h"
#include "engine/core/TypeOf.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Game {

// A table of entries of one type, made as a configuration asset and read by index. Each table derives from it,
// declares itself with `d.Inherit<BaseListScriptable<Entry>>()` and registers its own type; the entries are the
// field "m_Details".
template <typename T>
class BaseListScriptable : public engine::Asset {
public:
    // An index outside 0 to Count() - 1 is the caller's error and throws std::out_of_range.
    T& operator[](int index) { return m_Details[Checked(index)]; }
    const T& operator[](int index) const { return m_Details[Checked(index)]; }
    int Count() const { return static_cast<int>(m_Details.size()); }
    void Clear() { m_Details.clear(); }
    void Add(T obj) { m_Details.push_back(std::move(obj)); }

    // Hooks of the table's life for derived tables: created, then enabled, when loaded; disabled, then
    // destroyed, when unloaded (assets stay loaded until the runtime ends, which has no unload step yet).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    void OnLoad() override
    {
        Awake();
        OnEnable();
    }

    static void Declare(engine::Declaration<BaseListScriptable>& d) { d.Field("m_Details", &BaseListScriptable::m_Details); }

protected:
    std::vector<T> m_Details;

private:
    std::size_t Checked(int index) const
    {
        if (index < 0 || index >= Count())
            throw std::out_of_range("Index " + std::to_string(index) + " is outside a list of " + std::to_string(Count()) +
                                    " entries");
        return static_cast<std::size_t>(index);
    }
};

} // namespace Game
