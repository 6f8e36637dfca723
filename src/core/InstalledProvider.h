#pragma once

namespace Game {

// The provider of an interface that a subsystem below reaches up through, where the provider is found by an
// accessor of its own (a manager made on first use, or one looked up in the scene rather than set as it wakes):
// the provider's file installs that accessor as the program starts, so the subsystem below never includes it.
template <typename Interface>
class InstalledProvider {
public:
    // None before the accessor is installed, or when it finds none.
    static Interface* Find() { return accessor ? accessor() : nullptr; }
    // Returns true, so a file can install from the initialiser of a constant.
    static bool Install(Interface* (*find)())
    {
        accessor = find;
        return true;
    }

protected:
    ~InstalledProvider() = default;

private:
    static inline Interface* (*accessor)() = nullptr;
};

} // namespace Game
