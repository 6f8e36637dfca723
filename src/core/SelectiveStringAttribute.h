#pragma once

#include <string>

namespace Game {

// Editor annotation: the text field's value is picked from the named list of SelectiveStringTagsContainer.
class SelectiveStringAttribute {
public:
    explicit SelectiveStringAttribute(std::string tagsContainerName) : ValidTagsContainerName(std::move(tagsContainerName)) {}

    const std::string ValidTagsContainerName;
};

} // namespace Game
