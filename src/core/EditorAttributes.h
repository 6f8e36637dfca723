#pragma once

#include <string>

// Editor annotations on fields and operations. Data only: nothing in the game reads them; an editor or a
// debug view draws them.
namespace Game {

// A button of ButtonWidth that calls the named method.
class InspectorButtonAttribute {
public:
    static constexpr float kDefaultButtonWidth = 150.0f;

    explicit InspectorButtonAttribute(std::string methodName) : MethodName(std::move(methodName)) {}

    const std::string MethodName;

    float ButtonWidth() const { return _buttonWidth; }
    void SetButtonWidth(float value) { _buttonWidth = value; }

private:
    float _buttonWidth = kDefaultButtonWidth;
};

// The text field's value is picked from the named list of SelectiveStringTagsContainer.
class SelectiveStringAttribute {
public:
    explicit SelectiveStringAttribute(std::string tagsContainerName) : ValidTagsContainerName(std::move(tagsContainerName)) {}

    const std::string ValidTagsContainerName;
};

// A separator line, with an optional title, above the field.
class SeparatorAttribute {
public:
    SeparatorAttribute() = default;
    explicit SeparatorAttribute(std::string title) : title(std::move(title)) {}

    const std::string title;
};

// The field holds a generated unique identifier.
class UniqueIdentifierAttribute {};

} // namespace Game
