#pragma once

#include <string>

namespace engine {

// Whether the machine can reach a network at all: some interface is up and a default route leaves through
// an interface that is up. It says nothing about a given server, only that trying one is not hopeless.
class Network {
public:
    static bool Reachable();
    // The same read from another system root (its proc/net/route and sys/class/net), for tests.
    static bool Reachable(const std::string& systemRoot);
};

} // namespace engine
