#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {

// The components that run one lifecycle step, in update order. Components join when they start and leave
// when disabled; joins and leaves during a pass take effect safely (joins run from the next pass).
class DispatchList {
public:
    explicit DispatchList(int phase) : phase(phase) {}

    void Add(Component* component);
    void Remove(Component* component);
    std::size_t Size() const { return items.size() + pending.size(); }

    template <typename Call>
    void Run(Call&& call)
    {
        Merge();
        iterating = true;
        const std::size_t count = items.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Component* c = items[i])
                call(*c);
        iterating = false;
        if (holes)
            Compact();
    }

private:
    void Merge();
    void Compact();

    int phase;
    std::vector<Component*> items;
    std::vector<Component*> pending;
    bool iterating = false;
    bool holes = false;
};

} // namespace engine
