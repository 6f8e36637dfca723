#pragma once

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
    std::string scene = "First";
    std::string inputScript;
    std::string trace;
    bool help = false;

    // Parses the arguments after the program name; on a bad option returns nothing and sets `error`.
    static std::optional<Options> Parse(const std::vector<std::string>& arguments, std::string& error);
    // The help text, listing the scenes that can be started.
    static std::string Usage(const std::string& program, const std::vector<std::string>& scenes);
};

} // namespace app
