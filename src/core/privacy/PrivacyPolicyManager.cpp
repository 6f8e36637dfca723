/*
 * Holds the player in the current scene until a stored flag says the policy was accepted. Awake
 * tests the flag and loads the main scene at once when it is set; otherwise control waits for the
 * button operations. Accepting sets the flag and loads the scene, while closing stores nothing, so
 * the next Awake finds the gate still shut.
 */
#include "src/core/privacy/PrivacyPolicyManager.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeInfo.h"
#include "engine/platform/Device.h"
#include "engine/prefs/Preferences.h"

namespace Velmor::Top::Common::PrivacyPolicy {

namespace {
// The first interface level at which a game sent away keeps running in the background.
constexpr int BackgroundLevel = 26;
} // namespace

bool PrivacyPolicyManager::PrivacyPolicyPrefs::GetBool(std::string_view key)
{
    return engine::Preferences::GetInt(key, 0) == 1;
}

void PrivacyPolicyManager::PrivacyPolicyPrefs::SetBool(std::string_view key, bool state)
{
    engine::Preferences::SetInt(key, state ? 1 : 0);
}

void PrivacyPolicyManager::Declare(engine::Declaration<PrivacyPolicyManager>& d)
{
    // PolicyAccepted reads the default key, so it agrees with this gate only while the key field
    // keeps its default value.
    d.Field("privacyPolicyAcceptedKey", &PrivacyPolicyManager::privacyPolicyAcceptedKey)
        .Field("mainSceneName", &PrivacyPolicyManager::mainSceneName)
        .Field("policyLink", &PrivacyPolicyManager::policyLink)
        .Operation("AcceptButtonClicked", &PrivacyPolicyManager::AcceptButtonClicked)
        .Operation("ShowPrivatePolicyClicked", &PrivacyPolicyManager::ShowPrivatePolicyClicked)
        .Operation("CloseButtonClicked", &PrivacyPolicyManager::CloseButtonClicked)
        .Operation("LoadMainScene", &PrivacyPolicyManager::LoadMainScene);
}

void PrivacyPolicyManager::Awake()
{
    if (PrivacyPolicyPrefs::GetBool(privacyPolicyAcceptedKey))
        LoadMainScene();
}

void PrivacyPolicyManager::AcceptButtonClicked()
{
    // The flag is stored before the load, so code in the next scene that asks PolicyAccepted
    // already gets true.
    PrivacyPolicyPrefs::SetBool(privacyPolicyAcceptedKey, true);
    LoadMainScene();
}

void PrivacyPolicyManager::ShowPrivatePolicyClicked() { engine::Device::OpenURL(policyLink); }

void PrivacyPolicyManager::CloseButtonClicked()
{
    // Level 25 quits and level 26 moves the task to the back.
    if (engine::Device::OperatingSystemLevel() < BackgroundLevel)
        engine::Application::Quit();
    else
        engine::Device::MoveTaskToBack();
}

void PrivacyPolicyManager::LoadMainScene() { engine::SceneManager::LoadScene(mainSceneName); }

} // namespace Velmor::Top::Common::PrivacyPolicy

ENGINE_REGISTER_TYPE(Velmor::Top::Common::PrivacyPolicy::PrivacyPolicyManager);
