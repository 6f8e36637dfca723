#pragma once

#include "app/Options.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// Runs the game for the options it is given, telling of failures on `err`; returns the exit code.
using GameRun = std::function<int(const Options&, std::ostream& err)>;

// Everything main does: reads the options (the arguments after the program name), prints the help, runs
// the game. Exit codes: 0 a normal run, 2 a bad option or scene (one line on `err`), 1 a failure of the
// platform or anything unexpected, which the last guard here turns into one line instead of a crash.
int Launch(const std::string& program, const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           const GameRun& run);

} // namespace app
