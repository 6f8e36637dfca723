#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace Game {

// The menu's privacy notice: shown once the first-run benchmark has run, until the player confirms it. While it
// is up the music is muted.
class PrivacyViewController final : public engine::Component {
public:
    static constexpr const char* ConfirmedKey = "PPConfirmed";

    std::string m_Link;
    engine::Ref<engine::ui::CanvasGroup> m_CanvasGroup;
    std::shared_ptr<engine::AudioClip> m_AcceptSound;

    static void Declare(engine::Declaration<PrivacyViewController>& d);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Stores the confirmation, hides the panel, plays the accept sound and, once it has played (in real time),
    // unmutes the music and switches the panel off.
    void Confirm();
    void OpenLink();
    // Shown: opaque and interactive; hidden: transparent and not interactive.
    void ShowPanel(bool show);
    void MuteMusic();
    void UnmuteMusic();

private:
    engine::Routine Accept();
};

} // namespace Game
