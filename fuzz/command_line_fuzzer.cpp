// libFuzzer target for the command line: the input, split at zero bytes into arguments, is either options the
// run takes or one line and exit code 2 (or the help text), never a crash or undefined behaviour.
#include "app/Launch.h"
#include "app/Options.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[i]);
    }
    std::ostringstream out, err;
    const int code = app::Launch("city", arguments, out, err, [](const app::Options&, std::ostream&) { return 0; });
    const std::string said = err.str();
    const bool oneLine = said.empty() || (said.find('\n') == said.size() - 1 && said.size() < 1000);
    if (!oneLine || (code != 0 && code != 2))
        std::abort();
    return 0;
}
