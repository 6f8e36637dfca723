/*
 * Checks how Resources turns files into shared assets: textures, materials, raw bytes, and a type
 * whose loader is registered here by extension. Paths are relative to the data directory and
 * mostly leave the extension out, and comparing pointers shows that repeated loads hand back one
 * object. A load that fails gives null and leaves an error in the log, which a LogCapture reads
 * back.
 */
#include "support/EngineTest.h"

#include "engine/core/BinaryData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

#include <fstream>

using namespace engine;

namespace {

class FileAssets : public EngineTest {};

// The fixture is 2 x 2: red, green on the top row; blue, white below.
TEST_F(FileAssets, PngFilesLoadOnceAsTexturesBottomRowFirst)
{
    const std::shared_ptr<Texture2D> texture = Resources::Load<Texture2D>("Textures/Quadrants");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 2);
    // y counts upward, so the file's second row is y 0: blue sits at (0, 0) and red, first in the
    // file, at (0, 1).
    EXPECT_EQ(texture->GetPixel(0, 0), Color::Blue());
    EXPECT_EQ(texture->GetPixel(1, 0), Color::White());
    EXPECT_EQ(texture->GetPixel(0, 1), Color::Red());
    EXPECT_EQ(texture->GetPixel(1, 1), Color::Green());
    // Equal pointers, not just equal pixels: the path with and without its extension must lead to
    // the same loaded object.
    EXPECT_EQ(Resources::Load<Texture2D>("Textures/Quadrants"), texture);
    EXPECT_EQ(Resources::Load<Texture2D>("Textures/Quadrants.png"), texture);
}

// An empty image-data chunk before the picture's data changes nothing.
TEST_F(FileAssets, EmptyDataChunksAreSkipped)
{
    const std::shared_ptr<Texture2D> texture = Resources::Load<Texture2D>("Textures/EmptyDataChunk");
    ASSERT_NE(texture, nullptr);
    const std::shared_ptr<Texture2D> plain = Resources::Load<Texture2D>("Textures/Quadrants");
    // Sizes are asserted first because the loop reads both textures within the bounds of the plain
    // one.
    ASSERT_EQ(texture->Width(), plain->Width());
    ASSERT_EQ(texture->Height(), plain->Height());
    for (int y = 0; y < plain->Height(); ++y)
        for (int x = 0; x < plain->Width(); ++x)
            EXPECT_EQ(texture->GetPixel(x, y), plain->GetPixel(x, y)) << x << ", " << y;
}

// A material's data names its texture by path and shares the one the store loaded.
TEST_F(FileAssets, MaterialsShareTheTexturesTheirDataNames)
{
    const auto* material = Resources::Load<Material>("Materials/Bricks");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->MainTexture(), Resources::Load<Texture2D>("Textures/Quadrants"));
    EXPECT_FLOAT_EQ(material->GetFloat("_Progress"), 0.5f);
}

TEST_F(FileAssets, BinaryFilesLoadAsTheirBytes)
{
    const std::shared_ptr<BinaryData> tile = Resources::Load<BinaryData>("Data/Tile");
    ASSERT_NE(tile, nullptr);
    // The values catch a text-like read: 0 would end a C string, 254 and 255 need unsigned bytes,
    // and 10 and 13 are line-ending characters.
    EXPECT_EQ(tile->Bytes(), (std::vector<std::uint8_t>{0, 1, 2, 254, 255, 10, 13}));
    EXPECT_EQ(Resources::Load<Texture2D>("Data/Tile"), nullptr); // not a texture
}

TEST_F(FileAssets, WhatDoesNotLoadIsReportedOnceAndGivesNull)
{
    struct Case {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {{"Textures/Missing", ""}, {"Textures/NotAnImage", ""},
                          {"Textures/OverlongChunk", "a chunk runs past the end of the file"}, {"Data/Tile.txt", ""},
                          {"Textures", ""}};
    for (const Case& c : cases) {
        // A fresh capture for each path keeps one case's error out of the next one's count.
        LogCapture log;
        EXPECT_EQ(Resources::LoadFile(c.path), nullptr) << c.path;
        EXPECT_EQ(Resources::LoadFile(c.path), nullptr) << c.path;
        // Two failed loads leave one error, so the second is answered without a report. The assert
        // also guarantees an entry for front() below.
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.path;
        EXPECT_NE(log.Entries().front().message.find(c.reason), std::string::npos) << log.Entries().front().message;
    }
}

// Another module adds a file type by its extension; paths without one find its files too.
struct Note final : FileAsset {
    std::string text;
};

TEST_F(FileAssets, ModulesAddLoadersByExtension)
{
    FileLoaders::Register(".note", [](const std::string& file, std::string& error) -> std::shared_ptr<FileAsset> {
        std::ifstream in(file);
        auto note = std::make_shared<Note>();
        // getline drops the newline, so "hello\n" gives "hello". It fails on a file with no
        // characters, and the loader then sets the error and returns null.
        if (!std::getline(in, note->text)) {
            error = "empty";
            return nullptr;
        }
        return note;
    });
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "city-file-assets" / "Hello.note";
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // load reads it.
    std::ofstream(file) << "hello\n";
    Paths::SetDataDirectory(file.parent_path());
    const std::shared_ptr<Note> note = Resources::Load<Note>("Hello");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, "hello");
    std::filesystem::remove_all(file.parent_path());
}

} // namespace
