/*
 * Walks the listed configurations once per physics step, skipping empty references, and has each
 * one cap the speed of its own dynamic props.
 */
#include "src/props/PDOManager.h"

#include "src/props/PdoConfiguration.h"

namespace Game::GlobalComponent {

void PDOManager::FixedUpdate()
{
    m_Lenght = static_cast<int>(m_PdoConfigs.size());
    for (const auto& config : m_PdoConfigs)
        if (config)
            config->CallOnFixedUpdate();
}

void PDOManager::Declare(engine::Declaration<PDOManager>& d) { d.Field("m_PdoConfigs", &PDOManager::m_PdoConfigs); }

ENGINE_REGISTER_TYPE(Game::GlobalComponent::PDOManager);

} // namespace Game::GlobalComponent
