#pragma once

#include <limits>

namespace engine {

// Scalar helpers used all over the game code. Angles are in degrees unless a name says otherwise.
class Mathf {
public:
    Mathf() = delete;

    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive (denormal) float, about 1.4e-45; not machine epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);

    static float Lerp(float a, float b, float t);  // t clamped to 0..1
    static float LerpUnclamped(float a, float b, float t);
    static float InverseLerp(float a, float b, float value);  // clamped; 0 when a == b
    static float LerpAngle(float a, float b, float t);         // takes the short way round
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);

    // Critically damped spring towards target. deltaTime is explicit: the caller passes its frame or fixed
    // step. maxSpeed limits how far the target may be from current (maxSpeed * smoothTime).
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float deltaTime, float maxSpeed = Infinity);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float deltaTime, float maxSpeed = Infinity);

    static float DeltaAngle(float current, float target);  // shortest difference, -180..180
    static float Repeat(float t, float length);             // 0..length
    static float PingPong(float t, float length);
    static bool Approximately(float a, float b);
    static float Sign(float f);  // +1 for zero

    static float Abs(float f);
    static int Abs(int value);
    static float Min(float a, float b);
    static int Min(int a, int b);
    static float Max(float a, float b);
    static int Max(int a, int b);

    static float Pow(float f, float p);
    static float Sqrt(float f);
    static float Exp(float power);
    static float Log(float f);
    static float Log(float f, float base);
    static float Log10(float f);
    static float Sin(float radians);
    static float Cos(float radians);
    static float Tan(float radians);
    static float Asin(float f);
    static float Acos(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);

    static float Floor(float f);
    static float Ceil(float f);
    static float Round(float f);  // halves go to the even neighbour
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    static int RoundToInt(float f);  // halves go to the even neighbour

    static bool IsPowerOfTwo(int value);      // false for 0 and negatives
    static int NextPowerOfTwo(int value);     // smallest power of two >= value; 0 for value <= 0
    static int ClosestPowerOfTwo(int value);  // ties go to the larger power

    // Smooth 2D gradient noise in 0..1; 0.5 on integer lattice points.
    static float PerlinNoise(float x, float y);
};

}  // namespace engine
