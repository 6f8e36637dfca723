/*
 * Keeps the chosen index, the caption and the option toggles in step. Awake hides the list, finds
 * the toggle to copy and builds one per option; SetOptions later extends or hides that same set. A
 * change on a toggle goes through SelectOption to SetValue, which clamps the index, refreshes what
 * is shown and then notifies if the value differs. RefreshShownValue is where the value reaches
 * the caption and toggles.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine::ui {

void Dropdown::Declare(Declaration<Dropdown>& d)
{
    d.Field("captionText", &Dropdown::captionText)
        .Field("template", &Dropdown::listTemplate)
        .Field("options", &Dropdown::options)
        .Field("value", &Dropdown::value)
        .Field("onValueChanged", &Dropdown::onValueChanged);
}

void Dropdown::Awake()
{
    awake = true;
    if (RectTransform* list = listTemplate.Get()) {
        list->gameObject().SetActive(false);
        if (Toggle* item = list->gameObject().GetComponentInChildren<Toggle>(true))
            itemTemplate = &item->gameObject();
    }
    value = Clamped(value);
    BuildToggles();
    RefreshShownValue();
}

int Dropdown::Clamped(int index) const
{
    // The empty case comes first because std::clamp is undefined when its upper bound, here -1,
    // lies below its lower.
    return options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int newValue)
{
    const int previous = value;
    SetValueWithoutNotify(newValue);
    // Compared after clamping: with three options and value 2, SetValue(9) ends at 2 and notifies
    // nobody.
    if (value == previous)
        return;
    onValueChanged.Invoke();
    onValueChangedListeners.Invoke(value);
}

void Dropdown::SetValueWithoutNotify(int newValue)
{
    value = Clamped(newValue);
    RefreshShownValue();
}

void Dropdown::SetOptions(std::vector<std::string> newOptions)
{
    options = std::move(newOptions);
    value = Clamped(value);
    // Before Awake no item to copy is known, so building waits for it. A value clamped here
    // changes without notifying.
    if (awake)
        BuildToggles();
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    if (Text* caption = captionText.Get())
        caption->SetText(options.empty() ? std::string() : options[static_cast<std::size_t>(value)]);
    // Set without notifying, since each toggle's listener calls SelectOption, which would lead
    // back here.
    for (std::size_t i = 0; i < toggles.size(); ++i)
        if (Toggle* toggle = toggles[i].Get())
            toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value);
}

// The template's own item is the first option; the others are copies of it, made once and kept, so opening
// the list makes nothing.
void Dropdown::BuildToggles()
{
    GameObject* item = itemTemplate.Get();
    if (!item)
        return;
    auto* rect = item->GetComponent<RectTransform>();
    const float height = rect ? rect->SizeDelta().y : 0.0f;
    const Vector2 first = rect ? rect->AnchoredPosition() : Vector2();
    // Makes only the missing toggles: going from 3 options to 5 adds indices 3 and 4, and with a
    // height of 30 index 4 sits 120 below the first.
    for (std::size_t i = toggles.size(); i < options.size(); ++i) {
        GameObject* copy = i == 0 ? item : GameObject::Instantiate(*item, item->transform().Parent());
        auto* toggle = copy->GetComponent<Toggle>();
        if (auto* copyRect = copy->GetComponent<RectTransform>())
            copyRect->SetAnchoredPosition(first - Vector2(0.0f, height * static_cast<float>(i)));
        const int index = static_cast<int>(i);
        // The new state is ignored, so a chosen toggle that reports being switched off is selected
        // again and turned back on by the refresh.
        toggle->OnValueChanged() += [this, index](bool) { SelectOption(index); };
        toggles.emplace_back(toggle);
    }
    // The list is as tall as its options.
    if (RectTransform* list = listTemplate.Get(); list && height > 0.0f)
        list->SetSizeDelta({list->SizeDelta().x, height * static_cast<float>(options.size())});
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        Toggle* toggle = toggles[i].Get();
        if (!toggle)
            continue;
        // Fewer options only deactivate the surplus toggles, which a longer list later uses again.
        toggle->gameObject().SetActive(i < options.size());
        if (i < options.size())
            if (Text* label = OptionLabel(static_cast<int>(i)))
                label->SetText(options[i]);
    }
}

Text* Dropdown::OptionLabel(int index) const
{
    if (index < 0 || index >= static_cast<int>(toggles.size()) || !toggles[static_cast<std::size_t>(index)])
        return nullptr;
    return toggles[static_cast<std::size_t>(index)]->gameObject().GetComponentInChildren<Text>(true);
}

bool Dropdown::IsExpanded() const { return listTemplate && listTemplate->gameObject().ActiveSelf(); }

void Dropdown::Show()
{
    if (!listTemplate || IsExpanded() || options.empty())
        return;
    RefreshShownValue();
    listTemplate->gameObject().SetActive(true);
    onShow.Invoke();
}

void Dropdown::Hide()
{
    if (listTemplate)
        listTemplate->gameObject().SetActive(false);
}

void Dropdown::SelectOption(int index)
{
    // Closed before the value changes, so listeners run with the list already hidden.
    Hide();
    SetValue(index);
    RefreshShownValue();
}

void Dropdown::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled())
        return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

ENGINE_REGISTER_TYPE(Dropdown);

} // namespace engine::ui
