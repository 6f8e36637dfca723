#pragma once

#include "engine/core/Asset.h"
#include "engine/core/TypeOf.h"

#include <string>
#include <vector>

namespace engine {

enum class HumanBodyBones {
    Hips, Spine, Chest, Neck, Head,
    LeftShoulder, LeftUpperArm, LeftLowerArm, LeftHand,
    RightShoulder, RightUpperArm, RightLowerArm, RightHand,
    LeftUpperLeg, LeftLowerLeg, LeftFoot, LeftToes,
    RightUpperLeg, RightLowerLeg, RightFoot, RightToes,
    LastBone
};
constexpr int HumanBoneCount = static_cast<int>(HumanBodyBones::LastBone);

// "LeftUpperArm" for HumanBodyBones::LeftUpperArm.
const char* HumanBoneName(HumanBodyBones bone);

struct HumanBoneData {
    std::string bone; // a HumanBodyBones name
    std::string path; // under the animated object: "metarig/hips/spine"
    static void DeclareFields(RecordFields<HumanBoneData>& f);
};

// Maps the humanoid bones to a rig's bone paths, a JSON asset:
// {"type": "Avatar", "fields": {"bones": [{"bone": "Hips", "path": "metarig/hips"}, ...]}}.
class Avatar final : public Asset {
public:
    static void Declare(Declaration<Avatar>& d);
    void OnLoad() override;

    // Empty for a bone the rig does not map.
    const std::string& BonePath(HumanBodyBones bone) const { return paths[static_cast<std::size_t>(bone)]; }

private:
    std::vector<HumanBoneData> bones;
    std::vector<std::string> paths = std::vector<std::string>(HumanBoneCount);
};

} // namespace engine
