/*
 * Shows one yes/no question at a time and holds the game paused while it is up. DisplayOffer packs
 * its arguments into an Offer and either shows it at once or queues it behind the open one. A
 * click goes through Answer, which runs the chosen callback and then HidePanel, and HidePanel
 * shows the next queued offer. `open` decides between showing and queueing, and `timeWasFrozen`
 * records whether this panel did the pausing.
 */
#include "src/ui/UniversalYesNoPanel.h"

#include "src/core/GameplayUtils.h"
#include "src/ui/localization/LocalizationManager.h"
#include "src/ui/localization/LocalizationUtils.h"

#include "engine/core/TypeOf.h"

namespace Game::UI {

using Localization::LocalizationManager;

// The last panel to wake becomes the shared one.
void UniversalYesNoPanel::Awake() { instance = this; }

void UniversalYesNoPanel::DisplayOffer(const std::string& header, const std::string& message, Action onYesAction,
                                       bool revertButtonsColor, Action onNoAction, bool disableYesBitton)
{
    Offer offer{header, message, std::move(onYesAction), revertButtonsColor, std::move(onNoAction), disableYesBitton};
    // Offers queue in the order they were asked, so a second question cannot overwrite the
    // callbacks of the first.
    if (open) {
        waiting.push_back(std::move(offer));
        return;
    }
    Show(std::move(offer));
}

void UniversalYesNoPanel::DisplayOffer(const std::string& message, Action onYesAction, bool revertButtonsColor)
{
    DisplayOffer({}, message, std::move(onYesAction), revertButtonsColor);
}

void UniversalYesNoPanel::Show(Offer offer)
{
    // Yes takes the master colour and No the slave colour; a reverted offer swaps them. Both are
    // set on each show, so nothing carries over from the offer before.
    const engine::Color& yesColor = offer.revertButtonsColor ? m_SlaveColor : m_MasterColor;
    const engine::Color& noColor = offer.revertButtonsColor ? m_MasterColor : m_SlaveColor;
    if (m_MasterBackground)
        m_MasterBackground->SetColor(yesColor);
    if (m_SlaveBackground)
        m_SlaveBackground->SetColor(noColor);

    if (Content)
        Content->SetActive(true);
    const bool hasHeader = !offer.header.empty();
    if (HeaderContent)
        HeaderContent->SetActive(hasHeader);

    LocalizationManager* localization = LocalizationManager::Instance();
    auto translate = [localization](const std::string& text) {
        return localization ? localization->Translate(text) : text;
    };
    const std::string font = localization ? localization->GetFontForCurrentLanguage() : std::string{};
    if (HeaderText) {
        // Upper-casing comes before the lookup, so header keys must stand in the table in
        // capitals. The message is looked up as written.
        HeaderText->SetText(hasHeader ? translate(Localization::LocalizationUtils::ToUpper(offer.header)) : std::string{});
        if (!font.empty())
            HeaderText->SetFont(font);
    }
    if (MessageText) {
        MessageText->SetText(translate(offer.message));
        if (!font.empty())
            MessageText->SetFont(font);
    }

    currentYesAction = std::move(offer.onYes);
    currentNoAction = std::move(offer.onNo);
    if (YesButton)
        YesButton->SetInteractable(!offer.disableYes);
    open = true;
    // Only a pause made here is noted, so a game that was already stopped stays stopped after the
    // answer.
    if (!GameplayUtils::OnPause()) {
        GameplayUtils::PauseGame();
        timeWasFrozen = true;
    }
}

void UniversalYesNoPanel::YesClick() { Answer(currentYesAction); }

void UniversalYesNoPanel::NoClick() { Answer(currentNoAction); }

void UniversalYesNoPanel::Answer(const Action& action)
{
    if (!open)
        return;
    // The callback may ask the next question or leave the scene; the answer is taken first.
    const Action answered = action;
    // `action` refers to one of these two members, so clearing them before the copy was taken
    // would empty the callback about to run.
    currentYesAction = {};
    currentNoAction = {};
    // `open` is still true during the callback, so a question asked from it is queued and then
    // shown by HidePanel. A callback whose target is gone is skipped, but the panel still closes.
    if (answered && answered.TargetAlive())
        answered();
    HidePanel();
}

void UniversalYesNoPanel::HidePanel()
{
    if (timeWasFrozen)
        GameplayUtils::ResumeGame();
    if (Content)
        Content->SetActive(false);
    currentYesAction = {};
    currentNoAction = {};
    // Show only ever sets this flag to true, so it must be cleared before the next offer is shown.
    timeWasFrozen = false;
    open = false;
    if (waiting.empty())
        return;
    // The offer is moved out before pop_front destroys its slot in the queue.
    Offer next = std::move(waiting.front());
    waiting.pop_front();
    Show(std::move(next));
}

void UniversalYesNoPanel::Declare(engine::Declaration<UniversalYesNoPanel>& d)
{
    d.Field("m_MasterColor", &UniversalYesNoPanel::m_MasterColor)
        .Field("m_SlaveColor", &UniversalYesNoPanel::m_SlaveColor)
        .Field("m_MasterBackground", &UniversalYesNoPanel::m_MasterBackground)
        .Field("m_SlaveBackground", &UniversalYesNoPanel::m_SlaveBackground)
        .Field("Content", &UniversalYesNoPanel::Content)
        .Field("HeaderContent", &UniversalYesNoPanel::HeaderContent)
        .Field("HeaderText", &UniversalYesNoPanel::HeaderText)
        .Field("MessageText", &UniversalYesNoPanel::MessageText)
        .Field("YesButton", &UniversalYesNoPanel::YesButton)
        .Operation("YesClick", &UniversalYesNoPanel::YesClick)
        .Operation("NoClick", &UniversalYesNoPanel::NoClick);
}

ENGINE_REGISTER_TYPE(UniversalYesNoPanel);

} // namespace Game::UI
