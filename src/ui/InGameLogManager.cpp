/*
 * Turns game messages into lines of text and feeds them to the screen one by one.
 * RegisterNewMessage fills a pooled line and queues it hidden in messageStack; Update moves the
 * front of that queue to showedMessage and starts a RemoveAfter routine for it. A line leaves
 * through RemoveMessageImmediate, either when its routine runs out or when Update needs the room,
 * and goes back to the pool. Both lists and removalRoutines have to agree on which lines are
 * showing, so an entry is dropped from them before its line is returned.
 */
#include "src/ui/InGameLogManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/PoolManager.h"
#include "src/ui/localization/LocalizationManager.h"
#include "src/ui/localization/LocalizationUtils.h"

#include <algorithm>
#include <stdexcept>

namespace Game::UI {

namespace {

// A preset's value is a name (of an item, a quest, a vehicle, a station) or a number.
struct Preset {
    std::string_view format;
    engine::Color color;
    bool name = false;
};

// The format view points at string literals, so it stays valid after the Preset is returned.
Preset PresetOf(MessageType type)
{
    switch (type) {
    case MessageType::Money: return {"{0} money", {0.8f, 1.0f, 0.8f, 1.0f}};
    case MessageType::HealthPack: return {"+{0}", {1.0f, 0.8f, 0.8f, 1.0f}};
    case MessageType::Item: return {"{0}", {0.7f, 0.4f, 0.7f, 1.0f}, true};
    case MessageType::Bullets: return {"{0} ammo", {0.8f, 0.8f, 0.8f, 1.0f}};
    case MessageType::QuestItem: return {"{0}", {0.8f, 0.8f, 1.0f, 1.0f}, true};
    case MessageType::QuestStart: return {"'{0}' starting.", {1.0f, 1.0f, 0.8f, 1.0f}, true};
    case MessageType::QuestFinished: return {"'{0}' complete!", {1.0f, 1.0f, 0.8f, 1.0f}, true};
    case MessageType::QuestFailed: return {"'{0}' failed!", {1.0f, 0.0f, 0.0f, 1.0f}, true};
    case MessageType::SitInCar: return {"{0}", {1.0f, 0.8f, 0.1f, 1.0f}, true};
    case MessageType::AddQuestTime: return {"+{0} seconds", {1.0f, 0.5f, 0.5f, 1.0f}};
    case MessageType::RadioName: return {"{0}", {0.0f, 0.5f, 1.0f, 1.0f}, true};
    case MessageType::Enegry: return {"+{0} enegry", {1.0f, 0.5f, 1.0f, 1.0f}};
    case MessageType::Experience: return {"+{0} EXP", {0.0f, 0.8f, 0.0f, 1.0f}};
    case MessageType::Gems: return {"+{0} Gems", {1.0f, 1.0f, 1.0f, 1.0f}};
    case MessageType::Collect: return {"+{0}", {1.0f, 1.0f, 1.0f, 1.0f}};
    case MessageType::NegativeMoney: return {"{0} money", {1.0f, 0.0f, 0.0f, 1.0f}};
    case MessageType::BodyArmor: return {"+{0}", {0.0f, 0.5f, 1.0f, 1.0f}};
    }
    // Reached only by a value outside the enum, such as one cast from a number; it shows the bare
    // text in white.
    return {"{0}", engine::Color::White()};
}

} // namespace

InGameLogManager& InGameLogManager::Instance()
{
    if (!instance)
        throw std::runtime_error("InGameLogManager is not initialized");
    return *instance;
}

void InGameLogManager::Awake() { instance = this; }

void InGameLogManager::OnDestroy()
{
    // A newer manager may have registered itself before this one is destroyed; its registration
    // must survive.
    if (instance.Get() == this)
        instance = nullptr;
}

std::string InGameLogManager::FormatMessage(MessageType messageType, std::string_view specificString)
{
    return Localization::LocalizationUtils::Format(PresetOf(messageType).format, {specificString});
}

std::string InGameLogManager::TranslateMessage(Localization::LocalizationManager& localization, MessageType messageType,
                                               const std::string& specificString)
{
    // The whole line is tried as a key first. Money with "50" looks up "50 money"; without such an
    // entry "{0} money" is translated and "50" put into the result. For QuestStart the quest's
    // name is translated too, since its preset is marked as a name.
    std::string line = FormatMessage(messageType, specificString);
    if (localization.HasTranslation(line))
        return localization.Translate(line);
    const Preset preset = PresetOf(messageType);
    const std::string value = preset.name ? localization.Translate(specificString) : specificString;
    return Localization::LocalizationUtils::Format(localization.Translate(std::string(preset.format)), {value});
}

void InGameLogManager::RegisterNewMessage(MessageType messageType, const std::string& specificString)
{
    engine::ui::Text* sample = TextSample.Get();
    if (!sample) {
        engine::Log::Error("InGameLogManager has no TextSample");
        return;
    }
    engine::GameObject* line = GlobalComponent::PoolManager::Instance().GetFromPool(sample->gameObject());
    const bool layoutStays = line->GetComponent<engine::ui::RectTransform>() != nullptr;
    line->transform().SetParent(InGameLogPanel.Get(), !layoutStays);
    // A pooled line may carry a scale from earlier use or from the change of parent, so it is set
    // after SetParent.
    line->transform().SetLocalScale(engine::Vector3::One());

    auto* localization = Localization::LocalizationManager::Instance();
    auto* label = line->GetComponent<engine::ui::Text>();
    if (localization) {
        label->SetText(TranslateMessage(*localization, messageType, specificString));
        label->SetFont(localization->GetFontForCurrentLanguage());
    } else {
        label->SetText(FormatMessage(messageType, specificString));
    }
    label->SetColor(PresetOf(messageType).color);
    // Hidden while it waits in the queue; Update shows it when its turn comes.
    line->SetActive(false);
    messageStack.emplace_back(line);
}

// The comparison is strict: after a message at 10.0 with a gap of 0.5, the next has to wait until
// the clock is past 10.5. As the last time starts at 0, the first message also waits for the clock
// to pass the gap.
bool InGameLogManager::LogFree() const { return engine::Time::Now() > lastMessageShowedTime + StartedShowTime; }

// Matches by the object's address, not by its text, so two lines with the same words stay apart.
// Gives end() when the line has no entry.
std::vector<InGameLogManager::Removal>::iterator InGameLogManager::FindRemoval(const engine::GameObject& message)
{
    return std::find_if(removalRoutines.begin(), removalRoutines.end(),
                        [&message](const Removal& r) { return r.message.Get() == &message; });
}

void InGameLogManager::Update()
{
    engine::ui::RectTransform* start = StartTextPosition.Get();
    // While the start position is hidden the queue keeps its lines, and none is shown or pushed
    // out for room.
    if (!start || !start->gameObject().ActiveInHierarchy())
        return;
    // Lines destroyed while queued leave empty references; they go first, so the front one can be
    // dereferenced below.
    std::erase_if(messageStack, [](const engine::Ref<engine::GameObject>& m) { return !m; });
    if (!messageStack.empty() && LogFree()) {
        engine::Ref<engine::GameObject> message = messageStack.front();
        messageStack.erase(messageStack.begin());
        if (auto* rect = message->GetComponent<engine::ui::RectTransform>())
            rect->SetAnchoredPosition(start->AnchoredPosition());
        message->SetActive(true);
        // Has to come before the routine starts, because RemoveAfter gives up at once on a line
        // that is not in showedMessage.
        showedMessage.push_back(message);
        engine::RoutineHandle routine = StartRoutine(RemoveAfter(message, MessageLifeTime));
        if (FindRemoval(*message) != removalRoutines.end()) {
            engine::Log::Warning("InGameLogManager: Unexpected logic, skipping message: " +
                                 message->GetComponent<engine::ui::Text>()->GetText());
        } else {
            removalRoutines.push_back({message, routine});
            // The gap to the next message is counted from here, the moment of showing, not from
            // when the line was queued.
            lastMessageShowedTime = engine::Time::Now();
        }
    }
    // The size is cast to int so that a negative MaxMessageCount is not turned into a huge
    // unsigned number, and the check for empty protects front() when the limit is 0 or less. With
    // a limit of 4, showing the fourth line removes the first and leaves three.
    if (static_cast<int>(showedMessage.size()) >= MaxMessageCount && !showedMessage.empty()) {
        engine::GameObject* oldest = showedMessage.front().Get();
        // The oldest line's timer is stopped before the line is pooled. Left running, it could end
        // after the pool had handed the same object out again and take a newer message off early.
        if (auto removal = FindRemoval(*oldest); removal != removalRoutines.end())
            StopRoutine(removal->routine);
        RemoveMessageImmediate(*oldest);
    }
}

engine::Routine InGameLogManager::RemoveAfter(engine::Ref<engine::GameObject> message, float delay)
{
    if (!message || std::find(showedMessage.begin(), showedMessage.end(), message) == showedMessage.end())
        co_return;
    co_await engine::WaitForSeconds(delay);
    // The line may have been destroyed during the wait, so the reference is tested again.
    if (message)
        RemoveMessageImmediate(*message);
}

void InGameLogManager::RemoveMessageImmediate(engine::GameObject& message)
{
    std::erase_if(showedMessage, [&message](const engine::Ref<engine::GameObject>& m) { return m.Get() == &message; });
    if (auto removal = FindRemoval(message); removal != removalRoutines.end())
        removalRoutines.erase(removal);
    // Last, so that a line the pool hands out again has no old entry in either list.
    GlobalComponent::PoolManager::Instance().ReturnToPool(&message);
}

void InGameLogManager::Declare(engine::Declaration<InGameLogManager>& d)
{
    d.Field("TextSample", &InGameLogManager::TextSample)
        .Field("InGameLogPanel", &InGameLogManager::InGameLogPanel)
        .Field("StartTextPosition", &InGameLogManager::StartTextPosition)
        .Field("MaxMessageCount", &InGameLogManager::MaxMessageCount)
        .Field("StartedShowTime", &InGameLogManager::StartedShowTime)
        .Field("MessageLifeTime", &InGameLogManager::MessageLifeTime);
}

ENGINE_REGISTER_TYPE(Game::UI::InGameLogManager);

} // namespace Game::UI
