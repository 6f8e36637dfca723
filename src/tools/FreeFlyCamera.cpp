/*
 * Steers its object from input axes, turning first and moving second. Yaw and pitch are kept as
 * fields and the rotation is rebuilt from them each update, which keeps roll at zero; a rotation
 * set from outside is therefore overwritten until OnEnable reads the angles again.
 */
#include "src/tools/FreeFlyCamera.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/VirtualInput.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace Game::Tools {

using engine::VirtualInput;

void FreeFlyCamera::OnEnable()
{
    // Euler angles read back in 0..360; a pitch looking up comes back above 180.
    const engine::Vector3 angles = transform().EulerAngles();
    yaw = angles.y;
    // Brings the pitch into the signed range the clamp works in: 350 becomes -10, while 30 stays
    // 30. Left at 350, it would be clamped to MaxPitch and the view would snap downwards.
    pitch = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
}

void FreeFlyCamera::Update()
{
    const float dt = engine::Time::DeltaTime();
    // The stick gives a turning rate and is scaled by time: 120 degrees per second held fully for
    // half a second turns 60. The mouse term is not scaled by dt.
    yaw += VirtualInput::GetAxis("Mouse X") * MouseSensitivity + VirtualInput::GetAxis("Horizontal_R") * StickTurnSpeed * dt;
    // Subtracted because a negative pitch looks up.
    pitch -= VirtualInput::GetAxis("Mouse Y") * MouseSensitivity + VirtualInput::GetAxis("Vertical_R") * StickTurnSpeed * dt;
    pitch = engine::Mathf::Clamp(pitch, -MaxPitch, MaxPitch);
    engine::Transform& t = transform();
    t.SetRotation(engine::Quaternion::Euler(pitch, yaw, 0.0f));

    const float speed = MoveSpeed * (VirtualInput::GetButton("Sprint") ? SprintMultiplier : 1.0f) * dt;
    // Forward and right come from the rotation just set, while rising uses the world's up whatever
    // the pitch.
    const engine::Vector3 move = t.Forward() * VirtualInput::GetAxis("Vertical") + t.Right() * VirtualInput::GetAxis("Horizontal") +
                                 engine::Vector3::Up() * VirtualInput::GetAxis("Vertical_Heli");
    t.SetPosition(t.Position() + move * speed);
}

void FreeFlyCamera::Declare(engine::Declaration<FreeFlyCamera>& d)
{
    d.Field("MoveSpeed", &FreeFlyCamera::MoveSpeed)
        .Field("SprintMultiplier", &FreeFlyCamera::SprintMultiplier)
        .Field("MouseSensitivity", &FreeFlyCamera::MouseSensitivity)
        .Field("StickTurnSpeed", &FreeFlyCamera::StickTurnSpeed)
        .Field("MaxPitch", &FreeFlyCamera::MaxPitch);
}

} // namespace Game::Tools

ENGINE_REGISTER_TYPE(Game::Tools::FreeFlyCamera);
