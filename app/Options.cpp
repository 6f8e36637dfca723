/*
 * Turns the command-line arguments into an Options value and builds the help text. Parse walks the
 * list once: it splits off a value joined with '=', matches the name in the if chain, and lets the
 * `value` or `flag` lambda accept or refuse what was given. A branch that fails sets `error` and
 * leaves `ok` false, and the first failure ends the parse with no options at all.
 */
#include "app/Options.h"

#include "engine/core/MessageText.h"
#include "engine/core/SceneManager.h"

#include <charconv>

namespace app {

namespace {
// The whole text must be consumed, so "12x" fails, as does a number too large for int. Zero is
// refused because the frame loop takes 0 to mean no limit.
bool ParseFrames(const std::string& text, int& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out > 0;
}

// Zero is a valid seed here. Reading into an unsigned type refuses "-1", and 4294967296 fails as
// out of range.
bool ParseSeed(const std::string& text, std::uint32_t& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
} // namespace

std::optional<Options> Options::Parse(const std::vector<std::string>& arguments, std::string& error)
{
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=', so "--trace=a=b" gives the value "a=b". Short options are not
        // split: "-h=1" stays whole and ends as unknown.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // Prefers the joined value; otherwise it takes the next argument, whatever that looks
        // like, and moves `i` past it so the loop does not read it as an option.
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
            } else if (i + 1 < arguments.size()) {
                out = arguments[++i];
            } else {
                error = "option " + name + " needs a value";
                return false;
            }
            // Covers both "--trace=" and a separate empty argument. GameApp takes an empty string
            // to mean the option was not given, so an empty value would be ignored without a word.
            if (out.empty()) {
                error = "option " + name + " needs a value";
                return false;
            }
            return true;
        };
        auto flag = [&](bool& out) {
            if (inlineValue) {
                error = "option " + name + " takes no value";
                return false;
            }
            out = true;
            return true;
        };

        // Starts false, so the unknown-option branch at the end has only to set `error`.
        bool ok = false;
        if (name == "--help" || name == "-h") {
            ok = flag(options.help);
        } else if (name == "--headless") {
            ok = flag(options.headless);
        } else if (name == "--frames") {
            std::string text;
            ok = value(text);
            if (ok && !ParseFrames(text, options.frames)) {
                error = "option --frames needs a whole number above 0, not " + engine::Quoted(text);
                ok = false;
            }
        } else if (name == "--screenshot") {
            ok = value(options.screenshot);
        } else if (name == "--data-dir") {
            ok = value(options.dataDir);
        } else if (name == "--input-script") {
            ok = value(options.inputScript);
        } else if (name == "--trace") {
            ok = value(options.trace);
        } else if (name == "--seed") {
            std::string text;
            std::uint32_t seed = 0;
            ok = value(text);
            if (ok && !ParseSeed(text, seed)) {
                error = "option --seed needs a whole number from 0 to 4294967295, not " + engine::Quoted(text);
                ok = false;
            }
            // Parsed into a local first, so `options.seed` is touched only by a number that read
            // in full.
            if (ok)
                options.seed = seed;
        } else if (name == "--scene" || name == "--bake-navigation") {
            // The reference lets both options share one check. GameApp builds the scene's file
            // name from this text, as in "scenes/" + scene + ".json", so a path is refused here.
            std::string& scene = name == "--scene" ? options.scene : options.bakeNavigation;
            ok = value(scene);
            if (ok && !engine::SceneManager::IsSceneName(scene)) {
                error = "option " + name + " takes a scene name, not a path: " + engine::Quoted(scene);
                ok = false;
            }
        } else {
            // Quotes the argument as typed, since `name` has lost any part from '=' on.
            error = "unknown option " + engine::Quoted(arguments[i]);
        }
        if (!ok)
            return std::nullopt;
    }
    // A repeated option overwrites the earlier value, so "--frames 10 --frames 20" runs 20 frames.
    return options;
}

std::string Options::Usage(const std::string& program, const std::vector<std::string>& scenes)
{
    std::string sceneList;
    for (const std::string& scene : scenes)
        sceneList += "  " + scene + "\n";
    if (sceneList.empty())
        sceneList = "  (none found)\n";
    // The 1/60 s named in this text is FixedFrameTime in GameApp.cpp; change the two together.
    return "Usage: " + program + " [options]\n"
           "\n"
           "Options:\n"
           "  --headless          run without a display (software rendering, no window shown)\n"
           "  --frames N          run N frames, then exit; with --headless each frame is 1/60 s of game time\n"
           "  --screenshot FILE   write a PNG of the last frame to FILE on exit\n"
           "  --data-dir DIR      keep the player's saves and preferences in DIR\n"
           "  --scene NAME        start in scene NAME, one of those below, directly (default: the privacy\n"
           "                      gate, then the menu)\n"
           "  --input-script FILE play the input in FILE (JSON, see the README); the run steps 1/60 s per frame\n"
           "                      and, without --frames, ends with the script\n"
           "  --trace FILE        write one JSON line per frame to FILE: time, the hero, the camera\n"
           "  --bake-navigation NAME\n"
           "                      bake the navigation mesh of scene NAME into assets/Navigation/NAME.bin and exit\n"
           "  --seed N            seed every random source with N (a scripted run is seeded with 1 without it)\n"
           "  --help              show this text and exit\n"
           "\n"
           "Scenes:\n"
           + sceneList;
}

} // namespace app
