#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/TypeOf.h"

#include <vector>

namespace Game::GlobalComponent {

class PdoConfiguration;

// Steps the props' configurations: the speed clamp of flying props, once per physics step.
class PDOManager : public engine::Component {
public:
    std::vector<engine::Ref<PdoConfiguration>> m_PdoConfigs;

    void FixedUpdate() override;

    static void Declare(engine::Declaration<PDOManager>& d);

private:
    int m_Lenght = 0;
};

} // namespace Game::GlobalComponent
