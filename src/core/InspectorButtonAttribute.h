#pragma once

#include <string>

namespace Game {

// Editor annotation: a button of ButtonWidth that calls the named method. Data only; the editor draws it.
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

} // namespace Game
