#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Game::Character::Utils {

// Eased blends between two values: result = a × (1 − w) + b × w, with the weight w given by each curve.
// The vector forms put the same weight on every component. t is not clamped.
class Interpolation {
public:
    // w = t.
    static float Lerp(float a, float b, float t);
    // w = 3t² − 2t³: the smoothstep, soft at both ends.
    static float LerpS(float a, float b, float t);
    static engine::Vector2 LerpS(const engine::Vector2& a, const engine::Vector2& b, float t);
    static engine::Vector3 LerpS(const engine::Vector3& a, const engine::Vector3& b, float t);
    // w = t + t² − t³: quick start, soft landing; w(0.5) = 0.625, w(1) = 1 exactly.
    static float LerpS2(float a, float b, float t);
    static engine::Vector2 LerpS2(const engine::Vector2& a, const engine::Vector2& b, float t);
    static engine::Vector3 LerpS2(const engine::Vector3& a, const engine::Vector3& b, float t);
    // w = 1 − t − t² + t³: runs backwards, t = 0 gives b and t = 1 gives a; used for fade-ins.
    static float LerpS3(float a, float b, float t);
};

} // namespace Game::Character::Utils
