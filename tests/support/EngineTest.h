#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

// A fresh runtime for each test, reading content from tests/fixtures, with the shared random stream seeded
// so that every run draws the same numbers.
class EngineTest : public ::testing::Test {
protected:
    EngineTest()
    {
        engine::Paths::SetDataDirectory(CITY_TEST_FIXTURES);
        engine::Random::InitState(20240611);
    }
    ~EngineTest() override { engine::Paths::SetDataDirectory({}); }

    void Frames(int count, float delta = 0.02f) { runtime.StepFrames(count, delta); }

    engine::Runtime runtime;
};
