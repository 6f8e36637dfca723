#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <deque>
#include <string>

namespace Game::UI {

// The shared yes/no question. It stops the game while it is open (unless the game was stopped already) and
// starts it again when answered. A question asked while another is open waits for that one's answer.
class UniversalYesNoPanel final : public engine::Component {
public:
    using Action = engine::Delegate<>;

    // The registered dialog; none before a scene holding one has started.
    static UniversalYesNoPanel* Instance() { return instance.Get(); }

    engine::Color m_MasterColor{0.2f, 0.65f, 0.3f, 1.0f};
    engine::Color m_SlaveColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Ref<engine::ui::Image> m_MasterBackground;
    engine::Ref<engine::ui::Image> m_SlaveBackground;
    engine::Ref<engine::GameObject> Content;
    engine::Ref<engine::GameObject> HeaderContent;
    engine::Ref<engine::ui::Text> HeaderText;
    engine::Ref<engine::ui::Text> MessageText;
    engine::Ref<engine::ui::Button> YesButton;

    // Asks `message` under `header` (none when empty; upper-cased, then translated). With
    // `revertButtonsColor` the two buttons swap colours; with `disableYesBitton` only No can be pressed.
    void DisplayOffer(const std::string& header, const std::string& message, Action onYesAction,
                      bool revertButtonsColor = false, Action onNoAction = {}, bool disableYesBitton = false);
    // The same without a header, a "no" callback or a disabled Yes.
    void DisplayOffer(const std::string& message, Action onYesAction, bool revertButtonsColor = false);

    // The two buttons: the answer's callback runs, then the dialog hides (and the next question shows).
    void YesClick();
    void NoClick();

    bool IsOpen() const { return open; }

    void Awake() override;

    static void Declare(engine::Declaration<UniversalYesNoPanel>& d);

private:
    struct Offer {
        std::string header;
        std::string message;
        Action onYes;
        bool revertButtonsColor = false;
        Action onNo;
        bool disableYes = false;
    };

    void Show(Offer offer);
    void Answer(const Action& action);
    void HidePanel();

    static inline engine::Ref<UniversalYesNoPanel> instance;

    Action currentYesAction;
    Action currentNoAction;
    bool timeWasFrozen = false;
    bool open = false;
    std::deque<Offer> waiting;
};

} // namespace Game::UI
