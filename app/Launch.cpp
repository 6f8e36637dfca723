/*
 * Turns the command-line arguments into an exit code by parsing them, then printing the usage text
 * or handing the options to `run`, with exceptions caught on the way.
 */
#include "app/Launch.h"

#include "engine/core/SceneManager.h"

#include <exception>
#include <ostream>

namespace app {

int Launch(const std::string& program, const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           const GameRun& run)
{
    try {
        std::string error;
        const std::optional<Options> options = Options::Parse(arguments, error);
        if (!options) {
            err << "city: " << error << " (see --help)\n";
            return 2;
        }
        if (options->help) {
            out << Options::Usage(program, engine::SceneManager::SceneNames());
            return 0;
        }
        return run(*options, err);
    } catch (const std::exception& e) {
        err << "city: unexpected failure: " << e.what() << "\n";
    } catch (...) {
        err << "city: unexpected failure\n";
    }
    // Reached only from the two handlers, since the try block returns on each of its normal paths.
    return 1;
}

} // namespace app
