#include "src/character/Human.h"

namespace Game::Character {

void Human::Declare(engine::Declaration<Human>& d) { d.Inherit<HitEntity>().Field("Remote", &Human::Remote); }

ENGINE_REGISTER_TYPE(Game::Character::Human);

} // namespace Game::Character
