#pragma once

#include <gtest/gtest.h>

// The demo scenes are development content, refused by a build without the development tools: a test played in
// one is skipped there.
#define SKIP_WITHOUT_DEVELOPMENT_SCENES()                                                                       \
    if (!CITY_DEVELOPMENT_TOOLS)                                                                                \
    GTEST_SKIP() << "the demo scenes come only with the development tools"
