#include "engine/platform/Network.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
constexpr unsigned long RouteUp = 0x1;     // RTF_UP
constexpr unsigned long InterfaceUp = 0x1; // IFF_UP

bool InterfaceIsUp(const std::string& systemRoot, const std::string& name)
{
    // An interface name is one path element; anything else read from the table is not trusted as a path.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return false;
    std::ifstream flags(systemRoot + "/sys/class/net/" + name + "/flags");
    std::string text;
    if (!(flags >> text))
        return false;
    return (std::strtoul(text.c_str(), nullptr, 16) & InterfaceUp) != 0;
}
} // namespace

bool Network::Reachable() { return Reachable(""); }

bool Network::Reachable(const std::string& systemRoot)
{
    // Columns: Iface Destination Gateway Flags ...; a default route has destination 0 (hexadecimal).
    std::ifstream routes(systemRoot + "/proc/net/route");
    std::string line;
    std::getline(routes, line); // the header
    while (std::getline(routes, line)) {
        std::istringstream columns(line);
        std::string name, destination, gateway, flags;
        if (!(columns >> name >> destination >> gateway >> flags))
            continue;
        if (std::strtoul(destination.c_str(), nullptr, 16) != 0)
            continue;
        if ((std::strtoul(flags.c_str(), nullptr, 16) & RouteUp) && InterfaceIsUp(systemRoot, name))
            return true;
    }
    return false;
}

} // namespace engine
