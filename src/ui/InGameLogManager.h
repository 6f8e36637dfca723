#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class RectTransform;
class Text;
} // namespace engine::ui

namespace Game::Localization {
class LocalizationManager;
} // namespace Game::Localization

namespace Game::UI {

enum class MessageType {
    Money = 0, HealthPack = 1, Item = 2, Bullets = 3, QuestItem = 4, QuestStart = 5, QuestFinished = 6,
    QuestFailed = 7, SitInCar = 8, AddQuestTime = 9, RadioName = 10, Enegry = 11, Experience = 12, Gems = 13,
    Collect = 14, NegativeMoney = 15, BodyArmor = 16
};

// The HUD's message feed: lines queued by type, shown one at a time at least StartedShowTime apart, each for
// MessageLifeTime of game time, fewer than MaxMessageCount at once. Lines are pooled copies of TextSample.
class InGameLogManager : public engine::Component {
public:
    engine::Ref<engine::ui::Text> TextSample;
    engine::Ref<engine::Transform> InGameLogPanel;
    engine::Ref<engine::ui::RectTransform> StartTextPosition;
    int MaxMessageCount = 4;
    float StartedShowTime = 0.5f;
    float MessageLifeTime = 3.0f;

    // Throws "InGameLogManager is not initialized" when there is none.
    static InGameLogManager& Instance();
    static bool InstanceExists() { return static_cast<bool>(instance); }

    // Queues one line: the type's text with `specificString` in it, translated, in the type's colour.
    void RegisterNewMessage(MessageType messageType, const std::string& specificString);
    bool LogFree() const;
    void RemoveMessageImmediate(engine::GameObject& message);

    std::size_t QueuedCount() const { return messageStack.size(); }
    const std::vector<engine::Ref<engine::GameObject>>& ShowedMessages() const { return showedMessage; }

    // The line a message of the type shows before translation.
    static std::string FormatMessage(MessageType messageType, std::string_view specificString);
    // The line in the current language: its own entry when the table has one; otherwise the translated preset
    // around the value, a name translated as its own key.
    static std::string TranslateMessage(Localization::LocalizationManager& localization, MessageType messageType,
                                        const std::string& specificString);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void Declare(engine::Declaration<InGameLogManager>& d);

private:
    engine::Routine RemoveAfter(engine::Ref<engine::GameObject> message, float delay);

    static inline engine::Ref<InGameLogManager> instance;

    float lastMessageShowedTime = 0.0f;
    struct Removal {
        engine::Ref<engine::GameObject> message;
        engine::RoutineHandle routine;
    };
    std::vector<Removal>::iterator FindRemoval(const engine::GameObject& message);

    std::vector<Removal> removalRoutines;
    std::vector<engine::Ref<engine::GameObject>> messageStack;
    std::vector<engine::Ref<engine::GameObject>> showedMessage;
};

} // namespace Game::UI
