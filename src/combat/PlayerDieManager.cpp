/*
 * Carries the player from death back to life. A reported death enters OnPlayerDie, which notes the
 * kind of death and starts DeathSequence; that routine darkens the screen, clears the
 * surroundings, revives the hero at a chosen point, types out a message, settles the fee and
 * lightens the screen again. ChangeRessurectInfo must run before RessurectPlayer and
 * PayRessurectCost, because both work from the record it fills. Two flags guard against overlap:
 * deadEventTriggered ignores further deaths until the fee step is done, and fadingIn lets a death
 * during the lightening restart the sequence.
 */
#include "src/combat/PlayerDieManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/physics/DontGoThroughThings.h"
#include "src/combat/EntityManager.h"
#include "src/core/GameEvent.h"
#include "src/core/SectorManager.h"
#include "src/core/serialization/Utf8.h"
#include "src/input/Controls.h"
#include "src/input/ControlsPanelManager.h"
#include "src/map/LocationsManager.h"
#include "src/services/HelpfullAdsManager.h"
#include "src/npc/FactionsManager.h"
#include "src/progress/PlayerInfoManager.h"
#include "src/quests/GameEventManager.h"
#include "src/ui/InGameLogManager.h"
#include "src/ui/MenuPanelManager.h"
#include "src/ui/localization/LocalizationManager.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Game::Combat {

namespace {

using Game::Character::CharacterController::Player;
using GlobalComponent::Qwest::DethType;
namespace Qwest = GlobalComponent::Qwest;

Player* Hero() { return Character::PlayerInteractionsManager::Player(); }

// Only four damage types have a kind of their own, Collision counting as a fall; the rest are
// reported as None.
DethType DeathTypeOf(Character::DamageType type)
{
    switch (type) {
    case Character::DamageType::Water: return DethType::Drowing;
    case Character::DamageType::Explosion: return DethType::Explosion;
    case Character::DamageType::Collision: return DethType::Falling;
    case Character::DamageType::Bullet: return DethType::Shooting;
    default: return DethType::None;
    }
}

} // namespace

void PlayerDieManager::UILinks::DeclareFields(engine::RecordFields<UILinks>& f)
{
    f.Field("MenuManager", &UILinks::MenuManager)
        .Field("DeadPanel", &UILinks::DeadPanel)
        .Field("BlackScreen", &UILinks::BlackScreen)
        .Field("DeadMessageText", &UILinks::DeadMessageText);
}

void PlayerDieManager::RagdolChanger::DeclareFields(engine::RecordFields<RagdolChanger>& f)
{
    f.Field("LastHitDamageType", &RagdolChanger::LastHitDamageType).Field("ChangedRagdoll", &RagdolChanger::ChangedRagdoll);
}

PlayerDieManager* PlayerDieManager::Instance()
{
    // Covers callers that ask before Awake has run, by searching the scene once and keeping the
    // result.
    if (!instance)
        instance = engine::FindObjectOfType<PlayerDieManager>();
    return instance.Get();
}

// Registers a lookup instead of an object, so that whichever manager is current at the time of the
// call answers.
const bool deathInstalled = Character::IPlayerDeath::Install([]() -> Character::IPlayerDeath* {
    return PlayerDieManager::Instance();
});

void PlayerDieManager::Awake() { instance = this; }

void PlayerDieManager::OnDestroy()
{
    // Another manager may already have taken the place in its Awake; that one must stay
    // registered.
    if (instance.Get() == this)
        instance = nullptr;
}

// The first entry for the damage type wins. Null means that no entry matches, or that the matching
// one has no ragdoll set.
engine::GameObject* PlayerDieManager::GetSpecificRagdoll(Character::DamageType lastDamageType) const
{
    for (const RagdolChanger& changer : RagdolChangers)
        if (changer.LastHitDamageType == lastDamageType)
            return changer.ChangedRagdoll.Get();
    return nullptr;
}

// Reads the fade's progress back from the image, which is its only store. Without an image the
// answer is 0.
float PlayerDieManager::BlackScreenAlpha() const
{
    const engine::ui::Image* screen = Links.BlackScreen.Get();
    return screen ? screen->GetColor().a : 0.0f;
}

void PlayerDieManager::SetBlackScreenAlpha(float alpha)
{
    if (engine::ui::Image* screen = Links.BlackScreen.Get())
        screen->SetColor({0.0f, 0.0f, 0.0f, alpha});
}

void PlayerDieManager::ResetPanel()
{
    SetBlackScreenAlpha(0.0f);
    if (engine::ui::Text* text = Links.DeadMessageText.Get())
        text->SetText({});
}

void PlayerDieManager::ReportPlayerDeath(bool inCar)
{
    // Set before OnPlayerDie, which uses it at once through KindOfDeath.
    if (inCar)
        dieInCar = true;
    OnPlayerDie();
}

void PlayerDieManager::OnPlayerDie()
{
    if (deadEventTriggered)
        return;
    deadEventTriggered = true;
    // A death while the screen still comes back from the last one restarts the sequence: the last death is
    // reported now, and the panel to go back to is still the one from before it, not the death panel. A death
    // after the fade leaves the last sequence to report in its own time.
    if (fadingIn) {
        StopRoutine(sequence);
        fadingIn = false;
        ReportDeath(fadingDeath);
    } else {
        // Must be read before the sequence opens the death panel, or the player would be sent back
        // to that panel at the end.
        panelBeforeDeath = Links.MenuManager ? Links.MenuManager->GetCurrentPanel() : nullptr;
    }
    // A restarted sequence can find the screen half dark and part of its state left over, so the
    // fade begins from clear again.
    ResetPanel();
    PlayerDiedEvent(engine::Time::Now());
    if (auto* interactions = Character::PlayerInteractionsManager::Instance())
        interactions->SwitchInOutVehicleButtons(false, false, false);
    FactionsManager::Instance().ResetPoliceRelations();
    // The kind is settled now and handed to the routine, since the report is made much later, when
    // the hero has been revived.
    sequence = StartRoutine(DeathSequence(KindOfDeath()));
}

// Without an image BlackScreenAlpha stays at 0 and the darkening loop would never reach its level,
// so the sequence asks here first and skips both fades.
bool PlayerDieManager::CanFade() const
{
    if (Links.BlackScreen)
        return true;
    engine::Log::Warning("PlayerDieManager: no black screen is linked, the death goes on without the fade");
    return false;
}

engine::Routine PlayerDieManager::DeathSequence(DethType type)
{
    if (Links.MenuManager && Links.DeadPanel)
        Links.MenuManager->OpenPanel(*Links.DeadPanel);
    const bool fades = CanFade();
    while (fades && BlackScreenAlpha() < BlackScreenLevel) {
        // The step is per frame, not per second: a speed of 0.02 needs about 50 frames to reach 1,
        // and the way back, at twice the step, about 25.
        SetBlackScreenAlpha(BlackScreenAlpha() + FadeSpeed);
        co_await engine::WaitForEndOfFrame();
    }

    // Done while the hero still lies where he died; after RessurectPlayer his position would be
    // the resurrection point.
    if (Player* hero = Hero())
        EntityManager::Instance().ReturnToPoolAllEnemiesAroundPoint(hero->transform().Position(), ClearAroundRadius);
    if (GlobalComponent::SectorManager::InstanceExists())
        GlobalComponent::SectorManager::Instance().PlayerDieEvent();
    if (MapStuff::LocationsManager* locations = MapStuff::LocationsManager::Instance())
        locations->PlayerDieEvent();
    // Relies on the hero's last damage, last attacker and place of death, so it comes before he is
    // revived and moved.
    ChangeRessurectInfo();
    RessurectPlayer();

    auto* localization = Localization::LocalizationManager::Instance();
    shownDeadMessage = localization ? localization->Translate(DeadMessage) : DeadMessage;
    engine::ui::Text* text = Links.DeadMessageText.Get();
    // Typed and erased a letter (a code point, one to four bytes) at a time.
    std::vector<std::size_t> letterEnds;
    // Decode moves `at` past one letter, which is what ends this loop. The ends are kept for
    // erasing: a two-byte letter followed by a one-byte one gives 2 and 3, so erasing shows 2
    // bytes and then none, without splitting a letter.
    for (std::size_t at = 0; at < shownDeadMessage.size();) {
        Serialization::Utf8::Decode(shownDeadMessage, at);
        letterEnds.push_back(at);
        if (text)
            text->SetText(shownDeadMessage.substr(0, at));
        co_await engine::WaitForSecondsRealtime(TextTypingDelay);
    }
    co_await engine::WaitForSecondsRealtime(WaitingTime);
    while (!letterEnds.empty()) {
        letterEnds.pop_back();
        if (text)
            text->SetText(shownDeadMessage.substr(0, letterEnds.empty() ? 0 : letterEnds.back()));
        co_await engine::WaitForSecondsRealtime(TextTypingDelay * 0.5f);
    }

    const int cost = currentRessurectInfo.RessurectCost;
    Services::HelpfullAdsManager* ads = Services::HelpfullAdsManager::Instance();
    // Help is offered only when there is a fee and the player holds at least half of it, rounded
    // down: for a fee of 501 that is 250.
    if (ads && cost >= 1 && PlayerInfoManager::Instance().GetInfoValue(PlayerInfoType::Money) >= cost / 2) {
        // The answer may arrive after this manager is gone, so the callback holds a checked
        // reference instead of `this`.
        engine::Ref<PlayerDieManager> self = this;
        ads->OfferAssistance(Services::HelpfullAdsType::Ressurect, [self](bool answer) {
            if (self)
                self->PayRessurectCost(answer);
        });
    } else {
        PayRessurectCost(false);
    }
    // From here a new death is accepted again, with fadingIn telling OnPlayerDie that this routine
    // has to be stopped first.
    deadEventTriggered = false;

    fadingIn = true;
    fadingDeath = type;
    while (fades && BlackScreenAlpha() > 0.0f) {
        // Held at zero so that the last step gives no negative alpha.
        SetBlackScreenAlpha(std::max(0.0f, BlackScreenAlpha() - 2.0f * FadeSpeed));
        co_await engine::WaitForEndOfFrame();
    }
    fadingIn = false;
    if (Links.MenuManager && panelBeforeDeath)
        Links.MenuManager->OpenPanel(*panelBeforeDeath);
    // A scene may have no on-screen controls (the desktop without them).
    if (GlobalComponent::ControlsPanelManager::Find())
        GlobalComponent::Controls::SetControlsSubPanel(GlobalComponent::ControlsType::Character, 0);
    co_await engine::WaitForSeconds(DeadEventDelay);
    ReportDeath(type);
}

// Using up the car flag means this may be called only once per death; a second call would fall
// back to the damage type. The car outranks whatever damage the hero last took.
DethType PlayerDieManager::KindOfDeath()
{
    if (dieInCar) {
        dieInCar = false;
        return DethType::CarAccident;
    }
    const Player* hero = Hero();
    return hero ? DeathTypeOf(hero->LastDamageType) : DethType::None;
}

// Tells two separate listeners: the linked event, which carries no kind, and the quest events,
// which receive it.
void PlayerDieManager::ReportDeath(DethType type)
{
    if (Events::GameEvent* event = OnPlayerDieEvent.Get())
        event->Raise();
    if (Qwest::GameEventManager::InstanceExists())
        Qwest::GameEventManager::Instance().Event->PlayerDeadEvent(type);
}

// Fills the record for the coming revival: a police attacker leads to the police point and fee,
// drowning to the nearest port at the hospital's fee, anything else to the hospital. The weapon
// can be lost in the first two cases only.
void PlayerDieManager::ChangeRessurectInfo()
{
    currentRessurectInfo.RessurectCost = HospitalRessurectCost;
    const Player* hero = Hero();
    if (!hero)
        return;
    if (hero->LastDamageType != Character::DamageType::Water) {
        const Character::HitEntity* hitter = hero->LastHitOwner.Get();
        if (hitter && hitter->Faction == Faction::Police) {
            currentRessurectInfo.RessurectTransform = PoliceRessurectPoint;
            currentRessurectInfo.RessurectCost = PoliceRessurectCost;
            currentRessurectInfo.WeaponLost = LostWeaponAfterDead;
        } else {
            currentRessurectInfo.RessurectTransform = HospitalRessurectPoint;
            currentRessurectInfo.RessurectCost = HospitalRessurectCost;
        }
        return;
    }
    currentRessurectInfo.WeaponLost = LostWeaponAfterDead;
    // No port in the scene: the hospital takes the drowned hero.
    engine::Transform* nearest = Ports.empty() ? HospitalRessurectPoint.Get() : Ports.front().Get();
    // An empty first entry starts from the largest float, so any linked port beats it. Squared
    // lengths order the same as real ones: ports 20 and 15 away compare as 400 and 225, and the
    // second wins.
    float best = nearest ? (nearest->Position() - hero->transform().Position()).SqrMagnitude()
                         : std::numeric_limits<float>::max();
    for (const engine::Ref<engine::Transform>& port : Ports) {
        if (!port)
            continue;
        const float distance = (port->Position() - hero->transform().Position()).SqrMagnitude();
        if (distance < best) {
            best = distance;
            nearest = port.Get();
        }
    }
    currentRessurectInfo.RessurectTransform = nearest;
}

// Revives the hero, takes his weapon if the record says so, and moves him. The used parts of the
// record are reset so that they do not carry over to the next death.
void PlayerDieManager::RessurectPlayer()
{
    Player* hero = Hero();
    if (!hero)
        return;
    hero->Resurrect(true);
    if (currentRessurectInfo.WeaponLost) {
        hero->LostCurrentWeapon();
        currentRessurectInfo.WeaponLost = false;
    }
    engine::Transform* point = currentRessurectInfo.RessurectTransform.Get();
    // Reached when no point was chosen, for instance when all port entries are empty; the hospital
    // then serves.
    if (!point) {
        engine::Log::Error("Variable RessurectTransform is not assigned.");
        point = HospitalRessurectPoint.Get();
    }
    if (point) {
        // The guard's remembered position jumps along with the hero, so it does not compare the
        // new place with the spot where he died.
        if (auto* guard = hero->GetComponent<Character::DontGoThroughThings>())
            guard->SetPrevPostion(point->Position());
        hero->transform().SetPositionAndRotation(point->Position(), point->Rotation());
    }
    currentRessurectInfo.RessurectTransform = nullptr;
    if (PlayerResurrectEvent)
        PlayerResurrectEvent(engine::Time::Now());
}

void PlayerDieManager::PayRessurectCost(bool answer)
{
    // An accepted offer waives the fee; a refusal, or no offer at all, goes on to the payment.
    if (answer) {
        currentRessurectInfo.RessurectCost = 0;
        return;
    }
    PlayerInfoManager& info = PlayerInfoManager::Instance();
    const int money = info.GetInfoValue(PlayerInfoType::Money);
    const int fee = currentRessurectInfo.RessurectCost;
    if (fee == 0 || money < 1)
        return;
    info.SetInfoValue(PlayerInfoType::Money, money - fee);
    if (UI::InGameLogManager::InstanceExists())
        UI::InGameLogManager::Instance().RegisterNewMessage(UI::MessageType::NegativeMoney,
                                                            std::to_string(-std::min(money, fee)));
    // Marks the fee as settled, so a repeated call ends at the zero test above.
    currentRessurectInfo.RessurectCost = 0;
}

// The sequence's flags and the resurrection record are left out as running state. OnPlayerDie is
// declared as an operation, which makes it known by name beside the fields.
void PlayerDieManager::Declare(engine::Declaration<PlayerDieManager>& d)
{
    d.Field("Links", &PlayerDieManager::Links)
        .Field("BlackScreenLevel", &PlayerDieManager::BlackScreenLevel)
        .Field("FadeSpeed", &PlayerDieManager::FadeSpeed)
        .Field("DeadMessage", &PlayerDieManager::DeadMessage)
        .Field("TextTypingDelay", &PlayerDieManager::TextTypingDelay)
        .Field("WaitingTime", &PlayerDieManager::WaitingTime)
        .Field("LostWeaponAfterDead", &PlayerDieManager::LostWeaponAfterDead)
        .Field("HospitalRessurectCost", &PlayerDieManager::HospitalRessurectCost)
        .Field("HospitalRessurectPoint", &PlayerDieManager::HospitalRessurectPoint)
        .Field("PoliceRessurectCost", &PlayerDieManager::PoliceRessurectCost)
        .Field("PoliceRessurectPoint", &PlayerDieManager::PoliceRessurectPoint)
        .Field("Ports", &PlayerDieManager::Ports)
        .Field("RagdolChangers", &PlayerDieManager::RagdolChangers)
        .Field("OnPlayerDieEvent", &PlayerDieManager::OnPlayerDieEvent)
        .Operation("OnPlayerDie", &PlayerDieManager::OnPlayerDie);
}

ENGINE_REGISTER_TYPE(Game::Combat::PlayerDieManager);

} // namespace Game::Combat
