#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asks of the game.
struct Options {
    bool headless = false;
    int frames = 0; // 0: run until the window is closed
    std::string screenshot;
    std::string dataDir;
    // The scene --scene starts directly; without it the game starts at the privacy gate, which leads on to
    // the menu once the policy is accepted.
    std::string scene;
    std::string inputScript;
    std::string trace;
    // The scene --bake-navigation bakes the navigation mesh of into its committed cache file, then exits.
    std::string bakeNavigation;
    // Seeds every random source; a scripted run without it is seeded with ScriptSeed, so that it repeats.
    std::optional<std::uint32_t> seed;
    static constexpr std::uint32_t ScriptSeed = 1;
    std::optional<std::uint32_t> Seed() const
    {
        if (seed || inputScript.empty())
            return seed;
        return ScriptSeed;
    }
    bool help = false;

    static constexpr const char* GateScene = "Privacy";
    std::string StartScene() const
    {
        return !bakeNavigation.empty() ? bakeNavigation : scene.empty() ? GateScene : scene;
    }

    // Parses the arguments after the program name; on a bad option returns nothing and sets `error`.
    static std::optional<Options> Parse(const std::vector<std::string>& arguments, std::string& error);
    // The help text, listing the scenes that can be started.
    static std::string Usage(const std::string& program, const std::vector<std::string>& scenes);
};

} // namespace app
