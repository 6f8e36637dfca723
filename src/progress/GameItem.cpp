#include "src/progress/GameItem.h"

namespace Game {

void GameItem::Declare(engine::Declaration<GameItem>& d)
{
    d.Field("ID", &GameItem::ID).Field("ShopVariables", &GameItem::ShopVariables);
}

ENGINE_REGISTER_TYPE(Game::GameItem);
ENGINE_REGISTER_TYPE(Game::GameItemClothes);

} // namespace Game
