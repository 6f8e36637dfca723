#include "engine/core/Application.h"

#include "engine/core/Runtime.h"

#include <cstdint>

namespace engine {

namespace {
// The generation of the runtime that asked to quit; 0 for none (generations start at 1).
std::uint64_t quitGeneration = 0;
} // namespace

void Application::Quit() { quitGeneration = Runtime::Exists() ? Runtime::Current().Generation() : 0; }

bool Application::QuitRequested() { return Runtime::Exists() && quitGeneration == Runtime::Current().Generation(); }

} // namespace engine
