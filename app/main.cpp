/*
 * Hands the command line to Launch with a callback that builds and runs the game from the options;
 * what Launch returns is the exit code.
 */
#include "app/GameApp.h"
#include "app/Launch.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    try {
        const std::string program = argc > 0 ? argv[0] : "city";
        // With argc 0 there is no program name to skip, and the list is empty.
        const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        return app::Launch(program, arguments, std::cout, std::cerr, [](const app::Options& options, std::ostream& err) {
            return app::GameApp(options, err).Run();
        });
    } catch (...) {
        std::cerr << "city: unexpected failure while starting\n"; // out of memory before the guard in Launch
        return 1;
    }
}
