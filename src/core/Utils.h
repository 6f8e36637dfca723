#pragma once

namespace engine {
class Transform;
}

namespace Game::GlobalComponent {

class Utils {
public:
    // Copies the local position, rotation and scale of `ethalon` onto `subject`, then down the two trees:
    // children pair up by index when their names agree, otherwise by name among the subject's direct children;
    // children without a match are skipped.
    static void CopyTransforms(const engine::Transform& ethalon, engine::Transform& subject);
};

} // namespace Game::GlobalComponent
