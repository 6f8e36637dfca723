#pragma once

#include "engine/math/Rect.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Game::Character::Utils {

// A drop-down list for the tuning widgets: a button that opens a one-column list of entries below it.
// Valid only while a debug-UI window is being drawn.
class Popup {
public:
    using ListCallBack = std::function<void()>;

    // The control-id hint of the list: the hash of "PopupList".
    static const std::int32_t popupListHash;

    // `buttonStyle` and `boxStyle` name the looks of the button and the list's box ("button" and "box" by
    // default); the debug UI draws one look for each kind, so they only document the wish.
    struct Styles {
        std::string listStyle;
        std::string buttonStyle = "button";
        std::string boxStyle = "box";
    };

    // A press inside `position` opens the list (false); a release after it while the list is open calls
    // `callBack` and gives true, and the list closes. While open, the text forms of `list` are drawn in a
    // box at `position`'s corner and width, 20 units a row, with `listEntry` marked; a press on a row
    // selects it.
    static bool List(const engine::Rect& position, bool& showList, std::int32_t& listEntry,
                     const std::string& buttonContent, const std::vector<std::string>& list, const Styles& styles,
                     const ListCallBack& callBack);

    static constexpr float EntryHeight = 20.0f;
};

} // namespace Game::Character::Utils
