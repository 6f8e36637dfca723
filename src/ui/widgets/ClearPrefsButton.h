#pragma once

#include "engine/core/GameObject.h"

namespace Game {

// The developer's button that wipes the saved data. It exists only in builds with the development tools:
// in any other build the object carrying it removes itself as it wakes and Click does nothing.
class ClearPrefsButton : public engine::Component {
public:
    // Whether this build has the development tools.
    static bool Available();

    void Awake() override;
    // Deletes every entry of the preferences store at once: all progress and settings, the privacy
    // acceptance included.
    void Click();

    static void Declare(engine::Declaration<ClearPrefsButton>& d);
};

} // namespace Game
