#pragma once

namespace Game::Character::Modes {

// Configured pitch (degrees, positive looking down) to elevation (radians, positive up), and back.
inline constexpr float PitchToElevation = -0.017453292f;
inline constexpr float ElevationToPitch = -57.29578f;

// Keeps the elevation `rotY` within the configured pitch limits (degrees, positive looking down).
inline void ClampPitch(float& rotY, float pitchMin, float pitchMax)
{
    const float pitch = rotY * ElevationToPitch;
    if (pitch > pitchMax)
        rotY = pitchMax * PitchToElevation;
    if (pitch < pitchMin)
        rotY = pitchMin * PitchToElevation;
}

} // namespace Game::Character::Modes
