#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "src/audio/RadioStation.h"

#include <memory>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Game::Audio {

// The radio heard in vehicles: plays the stations of a station list through the music source it borrows
// from the background music, switched by the "Radio" control (one station per press and release).
class RadioManager final : public engine::Component {
public:
    // Seconds kept free at a clip's end: no start or resume later than that.
    static constexpr float ClipOffset = 1.5f;

    engine::Ref<engine::GameObject> RadioPanel;
    engine::Ref<engine::ui::Image> RadioLogoImage; // optional
    engine::Ref<engine::ui::Text> RadioNameText;   // optional
    engine::Ref<MusicList> m_Stations;
    bool BlockRadio = false;

    // The manager of the scene, or null.
    static RadioManager* Instance() { return instance.Get(); }

    // Shows the panel and tunes a random station; nothing while blocked.
    void EnableRadio();
    // Hides the panel and stops the music; only while the radio plays.
    void DisableRadio();
    void NextStation();
    void PrevStation();
    // Tunes the station: resumes its clip where it would be now, or starts another clip.
    void EnableStation(RadioStation& station);

    // Starts the clip at `offset`, held to its length less ClipOffset; an offset of 0 starts it anywhere.
    void TurnClipFromPlace(const std::shared_ptr<engine::AudioClip>& clip, float offset);
    // A random index in start..end - 1 other than `exclusion`; 0 when the range holds at most one.
    static int GetRandomIndex(int start, int end, int exclusion);

    bool IsPlay() const { return isPlay; }
    int CurrentRadioIndex() const { return currentRadioIndex; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<RadioManager>& d);

private:
    // Records where the current station stands as the player tunes away.
    void DisableStation();
    void Tune(int index);
    RadioStation* CurrentStation();
    void ShowPanel(bool shown);

    static inline engine::Ref<RadioManager> instance;
    int currentRadioIndex = 0;
    engine::Ref<engine::AudioSource> audioSource;
    bool isPlay = false;
    float prevRadioInput = 0.0f;
};

} // namespace Game::Audio
