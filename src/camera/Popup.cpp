/*
 * Draws a button and, while open, its list of entries, once per call. The open flag and the
 * selected entry belong to the caller, who must keep them from one frame to the next.
 */
#include "src/camera/Popup.h"

#include "engine/debugui/DebugWidgets.h"

#include <string_view>

namespace Game::Character::Utils {

namespace ui = engine::debugui;

namespace {
// The 32-bit FNV-1a hash, as a signed id.
std::int32_t Hash(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    // The unsigned cast keeps bytes above 127 from being sign-extended, and the 32-bit product
    // wraps as the hash requires.
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<std::int32_t>(hash);
}
} // namespace

const std::int32_t Popup::popupListHash = Hash("PopupList");

bool Popup::List(const engine::Rect& position, bool& showList, std::int32_t& listEntry, const std::string& buttonContent,
                 const std::vector<std::string>& list, const Styles&, const ListCallBack& callBack)
{
    const std::string_view id(reinterpret_cast<const char*>(&popupListHash), sizeof popupListHash);
    ui::PushId(id);
    const ui::ControlState control = ui::Control("button", position);
    bool done = false;
    // The press sets `showList`, so the release that follows finds the list open and finishes.
    if (control.released && showList) {
        if (callBack)
            callBack();
        done = true;
    } else if (control.pressed) {
        showList = true;
    }
    ui::DrawButton(position, buttonContent);
    if (showList)
        listEntry = ui::SelectionGrid("list", engine::Rect(position.x, position.y, position.width, EntryHeight), list,
                                      listEntry, EntryHeight);
    ui::PopId();
    // Closing waits until the grid is drawn, so `listEntry` can still change in the final frame.
    if (done)
        showList = false;
    return done;
}

} // namespace Game::Character::Utils
