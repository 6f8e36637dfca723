#pragma once

namespace engine {

// Objects that a scene or template marks "development": true (with their children) are development aids:
// they are built only while development content is included, as it is unless the game turns it off before
// it loads anything (a build without its development tools does).
class DevelopmentContent {
public:
    static void SetIncluded(bool included) { includedFlag = included; }
    static bool Included() { return includedFlag; }

private:
    static inline bool includedFlag = true;
};

} // namespace engine
