#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"
#include "engine/core/WiredCall.h"
#include "engine/ui/PointerHandlers.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

namespace engine::ui {

class RectTransform;
class Text;
class Toggle;

// A choice of one option from a list. The caption shows the chosen option; a tap opens the list (the
// `listTemplate` object, hidden while closed), with one option toggle per option, copied from the first
// child of the list that holds a Toggle and stacked downwards by its height; tapping an option chooses it
// and closes the list. A change of the value runs the calls wired in data, then the listeners added in code.
class Dropdown final : public Component, public IPointerClickHandler {
public:
    static void Declare(Declaration<Dropdown>& d);

    int Value() const { return value; }
    // Held within the options (0 without any); tells the listeners when it changes.
    void SetValue(int newValue);
    void SetValueWithoutNotify(int newValue);

    const std::vector<std::string>& Options() const { return options; }
    // Replaces the options, keeping the value within them.
    void SetOptions(std::vector<std::string> newOptions);

    bool IsExpanded() const;
    void Show();
    void Hide();

    Event<int>& OnValueChanged() { return onValueChangedListeners; }
    // Raised each time the list opens, after its toggles show the options.
    Event<>& OnShow() { return onShow; }
    // One toggle per option, in the options' order (valid from the drop-down's wake on).
    const std::vector<Ref<Toggle>>& OptionToggles() const { return toggles; }
    // The label of an option's toggle.
    Text* OptionLabel(int index) const;

    void Awake() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void BuildToggles();
    void RefreshShownValue();
    void SelectOption(int index);
    int Clamped(int index) const;

    Ref<Text> captionText;
    Ref<RectTransform> listTemplate;
    std::vector<std::string> options;
    int value = 0;
    WiredCall onValueChanged;
    Event<int> onValueChangedListeners;
    Event<> onShow;
    Ref<GameObject> itemTemplate;
    std::vector<Ref<Toggle>> toggles;
    bool awake = false;
};

} // namespace engine::ui
