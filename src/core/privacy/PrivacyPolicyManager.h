#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

#include <string>
#include <string_view>

namespace Velmor::Top::Common::PrivacyPolicy {

// The privacy gate of the first scene: a player who accepted the policy goes straight on to the menu; anyone
// else sees the panel whose buttons call the operations below. Acceptance is kept for good as a plain integer
// preference, outside the profile's key scheme.
class PrivacyPolicyManager final : public engine::Component {
public:
    // A boolean kept as the integer preference 1 or 0.
    class PrivacyPolicyPrefs {
    public:
        // True exactly when the stored integer is 1; a missing or unreadable one reads as 0.
        static bool GetBool(std::string_view key);
        static void SetBool(std::string_view key, bool state);
    };

    static constexpr const char* DefaultAcceptedKey = "PrivacyPolicyAcceptedKey";

    std::string privacyPolicyAcceptedKey = DefaultAcceptedKey;
    std::string mainSceneName = "Menu";
    std::string policyLink;

    static void Declare(engine::Declaration<PrivacyPolicyManager>& d);

    // Whether the player has passed the gate (under the default key): what may only start after it asks.
    static bool PolicyAccepted() { return PrivacyPolicyPrefs::GetBool(DefaultAcceptedKey); }

    // Passes the gate at once when it was passed before.
    void Awake() override;

    // Stores the acceptance, then loads the menu.
    void AcceptButtonClicked();
    // Opens the policy in the browser.
    void ShowPrivatePolicyClicked();
    // Leaves without accepting: below interface level 26 the game quits; from 26 on it goes to the background,
    // and the gate is still there when the player comes back.
    void CloseButtonClicked();
    // Loads the menu, replacing this scene.
    void LoadMainScene();
};

} // namespace Velmor::Top::Common::PrivacyPolicy
