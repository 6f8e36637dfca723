#include "app/GameApp.h"
#include "app/Options.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::string program = argc > 0 ? argv[0] : "city";
    std::string error;
    const auto options = app::Options::Parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), error);
    if (!options) {
        std::cerr << "city: " << error << " (see --help)\n";
        return 2;
    }
    if (options->help) {
        std::cout << app::Options::Usage(program);
        return 0;
    }
    return app::GameApp(*options).Run();
}
