/*
 * Traces frames to a file on a disk that fills up, and checks that the first failed write is
 * reported in one line and ends all writing.
 */
#include "app/FrameTrace.h"

#include "engine/core/Runtime.h"
#include "engine/prefs/TempDirectory.h"
#include "support/FullDisk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace app {
namespace {

TEST(FrameTraceTest, ALineThatCannotBeWrittenStopsTheTraceInOneLine)
{
    TempDirectory dir;
    const std::string path = (dir.Path() / "trace.jsonl").string();
    std::string error;
    std::unique_ptr<FrameTrace> opened = FrameTrace::Open(path, error);
    ASSERT_TRUE(opened) << error;
    engine::Runtime runtime;
    const FrameTrace& trace = runtime.AddSystem(std::move(opened), {engine::FramePhase::EndOfFrame});
    int frames = 0;
    {
        const FullDisk disk(1000);
        // Fifty is only a ceiling: a trace that never fails leaves frames at 50, and the check
        // after the loop then fails.
        for (; frames < 50 && trace.Failure().empty(); ++frames)
            runtime.Step(1.0f / 60.0f);
    }
    EXPECT_LT(frames, 50);
    const std::string& failure = trace.Failure();
    // A search by rfind from position 0 can match only at the start, so this checks a prefix and
    // leaves the frame number open.
    EXPECT_EQ(failure.rfind("the trace file " + path + " cannot be written at frame ", 0), 0u) << failure;
    EXPECT_NE(failure.find("File too large"), std::string::npos) << failure;
    EXPECT_EQ(failure.find('\n'), std::string::npos);

    // Nothing more is written once a line failed, so the trace never goes on past a hole.
    const auto size = std::filesystem::file_size(path);
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(std::filesystem::file_size(path), size);
}

} // namespace
} // namespace app
