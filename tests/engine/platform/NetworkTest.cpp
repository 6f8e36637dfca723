// Reachability read from a system root of our own: a default route through an interface that is up.
#include "engine/platform/Network.h"
#include "engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A small copy of the system tree in a temporary directory. The constructor makes proc/net because
// a file stream does not create missing directories.
struct Root {
    TempDirectory directory;
    // Members are initialized in order of declaration, so directory must stay above this reference
    // to its path.
    const std::filesystem::path& path = directory.Path();
    Root() { std::filesystem::create_directories(path / "proc/net"); }

    // The header is written even for empty rows, which gives a table without routes rather than no
    // table.
    void Routes(const std::string& rows) const
    {
        std::ofstream(path / "proc/net/route") << "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n" << rows;
    }
    void Interface(const std::string& name, const std::string& flags) const
    {
        std::filesystem::create_directories(path / "sys/class/net" / name);
        std::ofstream(path / "sys/class/net" / name / "flags") << flags << "\n";
    }
};

struct Case {
    const char* what;
    const char* routes;
    const char* flags; // of eth0
    bool reachable;
};

TEST(NetworkTest, ReachableOnlyThroughADefaultRouteOnAnInterfaceThatIsUp)
{
    // A destination and mask of zero make a default route. The lowest flag bit means "up" in both
    // places: 0x1003 has it and 0x1002 lacks it, just as route flags 0003 have it and 0002 do not.
    const Case cases[] = {
        {"a default route on an interface that is up", "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\n", "0x1003", true},
        {"the interface is down", "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\n", "0x1002", false},
        {"only a local network, no default route", "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\n", "0x1003", false},
        {"a default route that is not up", "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\n", "0x1003", false},
        {"no routes at all", "", "0x1003", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Root root;
        root.Routes(c.routes);
        root.Interface("eth0", c.flags);
        EXPECT_EQ(engine::Network::Reachable(root.path.string()), c.reachable);
    }
}

TEST(NetworkTest, NoRouteTableIsUnreachableAndAPathInTheTableIsNotFollowed)
{
    Root root;
    EXPECT_FALSE(engine::Network::Reachable((root.path / "missing").string()));
    // Joined to sys/class/net, this name would lead out to sys/x. The rest of the row is a valid
    // default route that is up.
    root.Routes("../../x\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\n");
    EXPECT_FALSE(engine::Network::Reachable(root.path.string()));
}

} // namespace
