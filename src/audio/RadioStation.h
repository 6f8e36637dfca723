#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "src/core/BaseListScriptable.h"

#include <memory>
#include <string>
#include <vector>

namespace Game::Audio {

// A radio station: its clips and looks, and where it stands in this run (as if it had kept playing while
// the player listened to another station).
struct RadioStation {
    std::string Name;
    std::string LogoSprite;
    std::vector<std::shared_ptr<engine::AudioClip>> AudioClips;
    std::vector<std::string> Licenses; // for the credits page

    int CurrentClipIndex = 0;
    bool StationEnabled = false; // tuned before in this run
    float LastTime = 0.0f;       // physics time when the player last tuned away
    float LastClipTime = 0.0f;   // playback position in the clip at that moment

    static void DeclareFields(engine::RecordFields<RadioStation>& f);
};

// The stations of the radio, a configuration asset.
class MusicList : public BaseListScriptable<RadioStation> {
public:
    static void Declare(engine::Declaration<MusicList>& d) { d.Inherit<BaseListScriptable<RadioStation>>(); }
};

} // namespace Game::Audio
