#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "src/character/DamageType.h"
#include "src/character/IPlayerDeath.h"
#include "src/quests/IEvent.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
}

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Game::Events {
class GameEvent;
}

namespace Game::UI {
class MenuPanelManager;
}

namespace Game::Combat {

// The hero's death: the screen goes black, enemies around are cleared, the hero comes back at a hospital, a
// police station or (drowned) the nearest port, a death message is typed and erased, the fee is taken or
// waived for help, the screen comes back and the kind of death is reported. Lends death-type ragdolls to the
// body swap.
class PlayerDieManager : public engine::Component, public Character::IPlayerDeath {
public:
    static constexpr float DeadEventDelay = 2.0f;
    static constexpr float ClearAroundRadius = 160.0f;

    struct UILinks {
        engine::Ref<UI::MenuPanelManager> MenuManager;
        engine::Ref<engine::Animator> DeadPanel;
        engine::Ref<engine::ui::Image> BlackScreen;
        engine::Ref<engine::ui::Text> DeadMessageText;

        static void DeclareFields(engine::RecordFields<UILinks>& f);
    };

    struct RagdolChanger {
        Character::DamageType LastHitDamageType = Character::DamageType::Instant;
        engine::Ref<engine::GameObject> ChangedRagdoll;

        static void DeclareFields(engine::RecordFields<RagdolChanger>& f);
    };

    struct RessurectInfo {
        engine::Ref<engine::Transform> RessurectTransform;
        int RessurectCost = 0;
        bool WeaponLost = false;
    };

    using PlayerDied = engine::Event<float>;
    using PlayerResurrect = engine::Delegate<float>;

    UILinks Links;
    float BlackScreenLevel = 1.0f;
    float FadeSpeed = 0.1f;
    // The message's localisation key; each death shows its translation.
    std::string DeadMessage;
    float TextTypingDelay = 0.2f;
    float WaitingTime = 1.0f;
    bool LostWeaponAfterDead = true;
    int HospitalRessurectCost = 500;
    engine::Ref<engine::Transform> HospitalRessurectPoint;
    int PoliceRessurectCost = 1000;
    engine::Ref<engine::Transform> PoliceRessurectPoint;
    std::vector<engine::Ref<engine::Transform>> Ports;
    // Set by the vehicle before it reports a death at the wheel; read by the report.
    bool dieInCar = false;
    std::vector<RagdolChanger> RagdolChangers;
    PlayerDied PlayerDiedEvent;
    // The one listener of a resurrection: the hero's surface sensor.
    PlayerResurrect PlayerResurrectEvent;
    engine::Ref<Events::GameEvent> OnPlayerDieEvent;

    // The registered manager, else the first in the scene; none when there is none.
    static PlayerDieManager* Instance();

    bool DeathSequenceUnderWay() const { return deadEventTriggered; }
    const RessurectInfo& CurrentRessurectInfo() const { return currentRessurectInfo; }
    const std::string& ShownDeadMessage() const { return shownDeadMessage; }

    void OnPlayerDie();
    void ReportPlayerDeath(bool inCar) override;
    void SetResurrectListener(PlayerResurrect listener) override { PlayerResurrectEvent = std::move(listener); }
    engine::GameObject* GetSpecificRagdoll(Character::DamageType lastDamageType) const override;
    void ResetPanel();
    void ChangeRessurectInfo();
    void RessurectPlayer();
    void PayRessurectCost(bool answer);

    void Awake() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<PlayerDieManager>& d);

private:
    engine::Routine DeathSequence(GlobalComponent::Qwest::DethType type);
    // False, with one line, when no black screen is linked: the sequence then goes on without fading.
    bool CanFade() const;
    float BlackScreenAlpha() const;
    void SetBlackScreenAlpha(float alpha);
    // The kind of this death, read as it happens: a car death's flag is consumed here.
    GlobalComponent::Qwest::DethType KindOfDeath();
    void ReportDeath(GlobalComponent::Qwest::DethType type);

    static inline engine::Ref<PlayerDieManager> instance;

    bool deadEventTriggered = false;
    engine::RoutineHandle sequence;
    // The last sequence is fading the screen back in; a new death then restarts it.
    bool fadingIn = false;
    GlobalComponent::Qwest::DethType fadingDeath{};
    // The panel that was open when the sequence began, reopened at its end.
    engine::Ref<engine::Animator> panelBeforeDeath;
    RessurectInfo currentRessurectInfo;
    // The translation typed this time; the key in DeadMessage stays for the next death.
    std::string shownDeadMessage;
};

} // namespace Game::Combat
