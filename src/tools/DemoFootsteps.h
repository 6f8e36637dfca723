#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace Game::Tools {

// Plays a footstep each time its object has walked a stride along the ground, the clips in turn, on the
// object's audio source. The camera demo's walker sounds with it.
class DemoFootsteps : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> Footsteps;
    // Metres walked between two steps.
    float StrideLength = 1.0f;

    void OnEnable() override;
    void Update() override;

    static void Declare(engine::Declaration<DemoFootsteps>& d);

private:
    engine::Ref<engine::AudioSource> source;
    engine::Vector3 lastPosition;
    float walked = 0.0f;
    std::size_t next = 0;
};

} // namespace Game::Tools
