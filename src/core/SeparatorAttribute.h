#pragma once

#include <string>

namespace Game {

// Editor annotation: a separator line, with an optional title, above the field.
class SeparatorAttribute {
public:
    SeparatorAttribute() = default;
    explicit SeparatorAttribute(std::string title) : title(std::move(title)) {}

    const std::string title;
};

} // namespace Game
