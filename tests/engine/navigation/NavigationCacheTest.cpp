// The cache file of baked tiles: written and read back whole, refused when truncated, of another version or
// out of its grid, and chosen at load only while its hashes match the scene; otherwise the scene is baked
// afresh with one log line and the bake written under the save directory.
#include "NavigationFixture.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/internal/NavigationCache.h"
#include "engine/navigation/internal/NavigationInputs.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using engine::detail::NavigationCache;

fs::path Scratch(const std::string& name)
{
    const fs::path dir = fs::temp_directory_path() / ("navigation-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::vector<unsigned char> Bytes(const fs::path& file)
{
    std::string why;
    return NavigationCache::LoadFile(file, why).value_or(std::vector<unsigned char>{});
}

TEST_F(NavigationTest, TheCacheReadsBackWhatWasWrittenAndRefusesDamage)
{
    BuildCourse();
    const fs::path dir = Scratch("roundtrip");
    std::string why;
    ASSERT_TRUE(engine::NavigationWorld::Current().WriteCache(dir / "Course.bin", why)) << why;
    const std::vector<unsigned char> bytes = Bytes(dir / "Course.bin");
    const auto read = NavigationCache::Read(bytes, 64, why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->Write(), bytes);
    EXPECT_EQ(read->settingsHash, engine::NavigationSettings::LoadDefault().Hash());
    ASSERT_FALSE(read->tiles.layers.empty());

    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* why;
    };
    auto edited = [&](std::size_t at, std::uint32_t value) {
        std::vector<unsigned char> b = bytes;
        std::memcpy(b.data() + at, &value, sizeof value);
        return b;
    };
    auto cut = [&](std::size_t size) { return std::vector<unsigned char>(bytes.begin(), bytes.begin() + size); };
    std::vector<unsigned char> longer = bytes;
    longer.push_back(0);
    const Case cases[] = {
        {"empty", {}, "is not a navigation cache"},
        {"another version", edited(4, 3), "is of version 3, not 2"},
        {"cut in its header", cut(30), "is truncated in its header"},
        {"cut in a layer", cut(bytes.size() - 10), "is truncated after"},
        {"a grid of no tiles", edited(36, 0), "has its tile grid out of range"},
        {"trailing bytes", longer, "has 1 bytes past its last layer"},
        {"a byte of a layer changed", edited(bytes.size() - 12, 0x5a5a5a5a), "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string reason;
        EXPECT_FALSE(NavigationCache::Read(c.bytes, 64, reason));
        EXPECT_EQ(reason.rfind(c.why, 0), 0u) << reason;
    }
    // Read for another tile size, every layer lies outside the grid.
    EXPECT_FALSE(NavigationCache::Read(bytes, 32, why));
    EXPECT_EQ(why, "has a layer outside its tile grid");
    fs::remove_all(dir);
}

TEST_F(NavigationTest, MovingAColliderChangesTheInputHash)
{
    BuildCourse();
    const auto settings = engine::NavigationSettings::LoadDefault();
    const engine::Scene scene = engine::SceneManager::GetActiveScene();
    const auto before = engine::detail::NavigationInputs::Collect(scene, settings).inputHash;
    EXPECT_EQ(engine::detail::NavigationInputs::Collect(scene, settings).inputHash, before);
    engine::GameObject::Find("Kerb")->transform().SetPosition({20, 0.075f, -19.9f});
    EXPECT_NE(engine::detail::NavigationInputs::Collect(scene, settings).inputHash, before);
    // Objects that are not walked on do not count.
    engine::GameObject::Find("Kerb")->transform().SetPosition({20, 0.075f, -20});
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    crate->AddComponent<engine::BoxCollider>();
    EXPECT_EQ(engine::detail::NavigationInputs::Collect(scene, settings).inputHash, before);
}

// A scene file of its own in a data directory of its own, so the committed cache can go missing or stale.
class NavigationCacheLoadTest : public ::testing::Test {
protected:
    NavigationCacheLoadTest() : data(Scratch("data")), save(Scratch("save"))
    {
        fs::create_directories(data / "Settings");
        fs::create_directories(data / "scenes");
        fs::copy_file(fs::path(CITY_ASSETS_DIR) / "Settings/Layers.json", data / "Settings/Layers.json");
        engine::Paths::SetDataDirectory(data);
        engine::Paths::SetSaveDirectory(save);
        engine::Layers::LoadDefaultTable();
        WriteYard(0.0f);
    }
    ~NavigationCacheLoadTest() override
    {
        engine::Paths::SetDataDirectory({});
        engine::Paths::SetSaveDirectory({});
        engine::Layers::Reset();
        fs::remove_all(data);
        fs::remove_all(save);
    }

    // A floor with a wall on it, `shift` along x.
    void WriteYard(float shift)
    {
        std::ofstream(data / "scenes/Yard.json")
            << R"({"objects": [{"name": "Floor", "layer": "Terrain", "position": [0, -0.5, 0],
                   "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
                  {"name": "Wall", "layer": "SimpleStaticObject", "position": [)" << shift << R"(, 1, 0],
                   "components": [{"type": "BoxCollider", "fields": {"size": [0.3, 2, 10]}}]}]})";
    }

    // Loads the yard in a fresh runtime, makes its mesh and returns what was logged.
    std::vector<engine::LogEntry> Load()
    {
        engine::LogCapture log;
        engine::Runtime runtime;
        engine::SceneManager::LoadSceneNow("Yard");
        EXPECT_NE(engine::NavigationWorld::Current().Mesh(), nullptr);
        engine::NavigationPath path;
        EXPECT_TRUE(engine::Navigation::CalculatePath({-5, 0, 0}, {5, 0, 0}, -1, path));
        EXPECT_EQ(path.Status(), engine::NavigationPathStatus::PathComplete);
        return log.Entries();
    }

    fs::path Committed() const { return data / "Navigation/Yard.bin"; }
    fs::path Baked() const { return save / "Navigation/Yard.bin"; }

    fs::path data;
    fs::path save;
};

TEST_F(NavigationCacheLoadTest, AMissingOrStaleCacheIsBakedWithOneLineAndAFreshOneLoadsQuietly)
{
    auto lines = Load();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, "navigation: " + Committed().string() + " is missing; baking \"Yard\" afresh");
    ASSERT_TRUE(fs::exists(Baked()));
    // The bake written under the save directory is used next time, and committed it is used as well.
    EXPECT_TRUE(Load().empty());
    fs::create_directories(Committed().parent_path());
    fs::copy_file(Baked(), Committed());
    fs::remove(Baked());
    EXPECT_TRUE(Load().empty());
    EXPECT_FALSE(fs::exists(Baked()));

    WriteYard(0.5f);
    lines = Load();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, "navigation: " + Committed().string() +
                                    " is stale: the scene's colliders have changed since it was baked; baking "
                                    "\"Yard\" afresh");

    fs::resize_file(Committed(), fs::file_size(Committed()) - 7);
    fs::remove(Baked());
    lines = Load();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].message.find("is truncated before its checksum"), std::string::npos) << lines[0].message;
}

} // namespace
