/*
 * Registers the marker component, which has no behaviour of its own.
 */
#include "src/npc/RagdollMark.h"

#include "engine/core/TypeInfo.h"

ENGINE_REGISTER_TYPE(Game::NPC::RagdollMark);
