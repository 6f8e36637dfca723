#pragma once

#include <stdexcept>
#include <string>

namespace Game {

// Thrown by a manager's accessor when no instance of it is registered: "<Class> is not initialized".
class NotInitializedException : public std::runtime_error {
public:
    explicit NotInitializedException(const std::string& className) : std::runtime_error(className + " is not initialized")
    {
    }
};

} // namespace Game
