#pragma once

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "src/camera/ObjectUtils.h"

#include <string>

namespace Game::Character::Utils {

// The camera framework's debug helpers, with the shared object functions.
class Debug : public ObjectUtils {
public:
    // When false: the error "Assert! " + message.
    static void Assert(bool condition, const std::string& message);
    template <typename... Args>
    static void Log(fmt::format_string<Args...> format, Args&&... args)
    {
        engine::Log::Info(format, std::forward<Args>(args)...);
    }
    // The log is a stream; there is nothing to clear.
    static void ClearLog() {}
    // The average of the bounds centres of the mesh renderers under the object; its position without any;
    // zero without an object.
    static engine::Vector3 GetCentroid(const engine::GameObject* obj);
};

} // namespace Game::Character::Utils
