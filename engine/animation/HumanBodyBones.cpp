/*
 * Resolves a rig's list of named bones into a path table indexed by HumanBodyBones. OnLoad matches
 * each name against Names and stores its path, so later lookups need only the enum value.
 */
#include "engine/animation/HumanBodyBones.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// Indexed by the enum's value, so the names must stay in the enum's order.
constexpr const char* Names[HumanBoneCount] = {
    "Hips",          "Spine",         "Chest",         "Neck",          "Head",         "LeftShoulder",
    "LeftUpperArm",  "LeftLowerArm",  "LeftHand",      "RightShoulder", "RightUpperArm", "RightLowerArm",
    "RightHand",     "LeftUpperLeg",  "LeftLowerLeg",  "LeftFoot",      "LeftToes",     "RightUpperLeg",
    "RightLowerLeg", "RightFoot",     "RightToes"};
} // namespace

// LastBone is a count and has no entry in the table.
const char* HumanBoneName(HumanBodyBones bone) { return Names[static_cast<int>(bone)]; }

void HumanBoneData::DeclareFields(RecordFields<HumanBoneData>& f)
{
    f.Field("bone", &HumanBoneData::bone).Field("path", &HumanBoneData::path);
}

void Avatar::Declare(Declaration<Avatar>& d) { d.Field("bones", &Avatar::bones); }

void Avatar::OnLoad()
{
    // An unknown name is reported and skipped; when a bone is listed twice, the later path wins.
    for (const HumanBoneData& b : bones) {
        int found = -1;
        for (int i = 0; i < HumanBoneCount; ++i)
            if (b.bone == Names[i])
                found = i;
        if (found < 0)
            Log::Error("avatar {}: unknown humanoid bone \"{}\"", Asset::Path(), b.bone);
        else
            paths[static_cast<std::size_t>(found)] = b.path;
    }
}

ENGINE_REGISTER_TYPE(Avatar);

} // namespace engine
