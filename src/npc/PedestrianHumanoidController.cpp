#include "src/npc/PedestrianHumanoidController.h"

#include "engine/core/TypeInfo.h"

namespace Game::NPC {

void PedestrianHumanoidController::InitPedestrianPath(Traffic::RoadMap& map, Traffic::RoadMapPoint& from,
                                                      Traffic::RoadMapPoint& to, int line)
{
    m_Map = &map;
    currentFromPoint = &from;
    currentToPoint = &to;
    currentLine = line;
}

void PedestrianHumanoidController::DeInit()
{
    m_Map = nullptr;
    currentFromPoint = currentToPoint = nullptr;
    BaseControllerNPC::DeInit();
}

} // namespace Game::NPC

ENGINE_REGISTER_TYPE(Game::NPC::PedestrianHumanoidController);
