#include "src/character/WaterSensor.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "src/core/GameManager.h"

#include <algorithm>
#include <string>

namespace Game::Character {

void WaterSensor::Awake()
{
    if (WaterLayerNumber < 0)
        WaterLayerNumber = engine::Layers::NameToLayer("Water");
    waterHeight = defaultSurfaceHeight;
    if (!sensorCollider)
        sensorCollider = gameObject().GetComponent<engine::Collider>();
}

void WaterSensor::Start() { gameIsStarted = true; }

void WaterSensor::Init() { CheckSurface(); }

void WaterSensor::Reset()
{
    waterTriggersCount = 0;
    waterHeight = defaultSurfaceHeight;
    lastEnteredTrigger = nullptr;
    currSurfaceStatePack.SetTypePack(false, false, false);
}

void WaterSensor::FixedUpdate() { CheckSurface(); }

void WaterSensor::CheckSurface() { currSurfaceStatePack.InWater = waterTriggersCount > 0; }

void WaterSensor::OnEnable()
{
    if (DebugLog && Managers::GameManager::ShowDebugs)
        engine::Log::Info("Сенсор воды проснулся.");
}

void WaterSensor::OnDisable()
{
    // A sensor whose own object goes inactive (back to the pool) hears no exits, yet leaves every volume; its
    // enters come again when it is back.
    Reset();
}

void WaterSensor::OnTriggerEnter(engine::Collider& other)
{
    // The volume entered last is not counted twice when its enter comes again without an exit.
    if (other.gameObject().Layer() != WaterLayerNumber || lastEnteredTrigger.Get() == &other)
        return;
    waterHeight = other.transform().Position().y;
    ++waterTriggersCount;
    lastEnteredTrigger = &other;
    if (DebugLog)
        engine::Log::Info("Вошел в триггер: " + std::to_string(waterTriggersCount) + " " + other.gameObject().Name());
}

void WaterSensor::OnTriggerExit(engine::Collider& other)
{
    if (other.gameObject().Layer() != WaterLayerNumber)
        return;
    if (lastEnteredTrigger.Get() == &other)
        lastEnteredTrigger = nullptr;
    waterTriggersCount = std::max(0, waterTriggersCount - 1);
    if (DebugLog && Managers::GameManager::ShowDebugs)
        engine::Log::Info("Вышел из триггера: " + std::to_string(waterTriggersCount));
}

void WaterSensor::Declare(engine::Declaration<WaterSensor>& d)
{
    d.Field("DebugLog", &WaterSensor::DebugLog).Field("sensorCollider", &WaterSensor::sensorCollider);
}

ENGINE_REGISTER_TYPE(Game::Character::WaterSensor);

} // namespace Game::Character
