/*
 * Binds shop gun points to the scene's PreviewIKHandler, so a preview does not take over the
 * ShootinIKHandler.
 */
#include "src/character/ik/PreviewHandTarget.h"

#include "src/character/ik/PreviewIKHandler.h"

#include "engine/core/GameObject.h"

namespace Game::Character::IK {

LeftHandIKHandler* PreviewHandTarget::FindHandler() const { return engine::FindObjectOfType<PreviewIKHandler>(); }

ENGINE_REGISTER_TYPE(PreviewHandTarget);

} // namespace Game::Character::IK
