#include "app/GameApp.h"

#include "app/FrameTrace.h"
#include "app/InputScript.h"
#include "app/ScriptPlayer.h"
#include "src/core/MainThreadExecuter.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Data.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/MessageText.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/platform/Window.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"

#include <chrono>
#include <filesystem>
#include <ostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace app {

namespace {
constexpr float FixedFrameTime = 1.0f / 60.0f;

// Opens the player's saved data; on failure, the one line that says why (the first reason only: a folder
// that cannot be made is why the file cannot be opened).
std::string OpenSavedData(engine::PreferencesStore& preferences)
{
    std::string reason;
    const std::filesystem::path file = engine::Paths::PreferencesFile(&reason);
    if (!reason.empty())
        return reason;
    std::vector<engine::LogEntry> said;
    engine::PreferencesOpenResult opened;
    {
        // A failure is told once, by the caller; what an open that went on said (a damaged file moved aside)
        // goes to the log.
        const engine::LogCapture quiet;
        opened = preferences.Open(file);
        said = quiet.Entries();
    }
    if (!opened.Ok())
        return opened.message;
    for (const engine::LogEntry& entry : said)
        engine::Log::Write(entry.level, entry.message);
    return {};
}

// Installs the store for the game's static preferences calls while the run lasts.
struct PreferencesInUse {
    explicit PreferencesInUse(engine::PreferencesStore& store) { engine::Preferences::Use(store); }
    ~PreferencesInUse() { engine::Preferences::Detach(); }
};
} // namespace

GameApp::GameApp(Options options, std::ostream& err) : options(std::move(options)), err(err) {}

int GameApp::Run()
{
    if (!options.dataDir.empty())
        engine::Paths::SetSaveDirectory(options.dataDir);
    const std::string scene = options.StartScene();
    if (std::error_code missing; !std::filesystem::is_directory(engine::Paths::DataDirectory(), missing)) {
        std::string places;
        for (const std::filesystem::path& place : engine::Paths::DataDirectoryCandidates())
            places += (places.empty() ? "" : ", ") + engine::OneLine(place.string());
        err << "city: the game's data is not found (looked in " << places << ")\n";
        return 1;
    }
    if (!engine::SceneManager::SceneExists(scene)) {
        err << "city: there is no scene " << engine::Quoted(scene) << " (looked for "
            << engine::OneLine(engine::Resources::FullPath("scenes/" + scene + ".json")) << ")\n";
        return 2;
    }
    std::string error;
    if (!engine::SceneManager::ReadSceneFile(scene, error)) {
        err << "city: the scene " << engine::Quoted(scene) << " cannot be loaded: " << error << "\n";
        return 2;
    }
    std::optional<InputScript> script;
    if (!options.inputScript.empty() && !(script = InputScript::Load(options.inputScript, FixedFrameTime, error))) {
        err << "city: " << error << "\n";
        return 2;
    }
    std::unique_ptr<FrameTrace> openedTrace;
    if (!options.trace.empty() && !(openedTrace = FrameTrace::Open(options.trace, error))) {
        err << "city: " << error << "\n";
        return 2;
    }

    // Progress lives in the preferences store; without it nothing could be saved, so the game does not start.
    engine::PreferencesStore preferences;
    if (const std::string failure = OpenSavedData(preferences); !failure.empty()) {
        err << "city: the saved data cannot be opened: " << failure << "\n";
        return 1;
    }
    const PreferencesInUse preferencesInUse(preferences);
    engine::Layers::LoadDefaultTable();
    // Every random source draws from the shared stream or is seeded from it, so one seed repeats the run.
    if (const std::optional<std::uint32_t> seed = options.Seed())
        engine::Random::InitState(static_cast<int>(*seed));

    // Declared first so it goes last: the renderer frees its GL objects while the context still exists.
    std::unique_ptr<engine::Window> window;
    try {
        engine::WindowSettings settings;
        settings.headless = options.headless || !options.bakeNavigation.empty();
        window = std::make_unique<engine::Window>(settings);
    } catch (const std::exception& e) {
        err << "city: " << e.what() << (options.headless ? "\n" : " (try --headless)\n");
        return 1;
    }

    engine::Runtime runtime;
    runtime.AddSystem(std::make_unique<engine::Renderer>(), engine::Renderer::Phases);
    // Headless runs keep the silent output; the window plays through the sound card where there is one.
    if (!options.headless)
        runtime.FindSystem<engine::AudioSystem>()->SetOutput(engine::AudioOutput::Device);

    // The script feeds each frame before its physics steps; the trace writes the frame once it is over.
    const ScriptPlayer* player = nullptr;
    if (script)
        player = &runtime.AddSystem(std::make_unique<ScriptPlayer>(std::move(*script)), {engine::FramePhase::BeforePhysics});
    const FrameTrace* trace = nullptr;
    if (openedTrace)
        trace = &runtime.AddSystem(std::move(openedTrace), {engine::FramePhase::EndOfFrame});

    // Work posted from other threads has somewhere to go before any scene or service starts.
    Game::GlobalComponent::MainThreadExecuter::Create();
    if (!engine::SceneManager::LoadSceneNow(scene).IsValid()) {
        err << "city: the scene " << engine::Quoted(scene) << " cannot be loaded\n";
        return 2;
    }

    if (!options.bakeNavigation.empty())
        return BakeNavigation(scene);
    RunFrames(*window, runtime, player, trace);
    runtime.SendApplicationQuit();
    // A cut trace would pass for a whole run.
    if (trace && !trace->Failure().empty()) {
        err << "city: " << trace->Failure() << "\n";
        return 1;
    }

    // A failed capture has already said why, in one line.
    if (!options.screenshot.empty() && !engine::ScreenCapture::CaptureScreenshot(options.screenshot))
        return 1;
    return 0;
}

int GameApp::BakeNavigation(const std::string& scene)
{
    engine::NavigationWorld& navigation = engine::NavigationWorld::Current();
    navigation.Rebake();
    const std::filesystem::path file = engine::NavigationWorld::CommittedCacheFile(scene);
    std::string why;
    if (!navigation.WriteCache(file, why)) {
        err << "city: the navigation mesh of \"" << scene << "\" cannot be written to " << file.string() << ": " << why
            << "\n";
        return 1;
    }
    err << "city: baked the navigation mesh of \"" << scene << "\" into " << file.string() << "\n";
    return 0;
}

void GameApp::RunFrames(engine::Window& window, engine::Runtime& runtime, const ScriptPlayer* script,
                        const FrameTrace* trace)
{
    // A headless run of a set number of frames, and any scripted run, steps fixed time, so it plays the same
    // every time; a scripted run without a frame count ends with its script.
    const bool fixedTime = (options.headless && options.frames > 0) || script;
    const bool untilScriptEnds = script && options.frames == 0;
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    float delta = FixedFrameTime;
    for (int frame = 0; window.PumpEvents(); ++frame) {
        if ((options.frames > 0 && frame >= options.frames) || (untilScriptEnds && script->Finished())
            || engine::Application::QuitRequested() || (trace && !trace->Failure().empty()))
            break;
        runtime.Step(delta);
        window.SwapBuffers();
        const Clock::time_point now = Clock::now();
        if (!fixedTime)
            delta = std::chrono::duration<float>(now - last).count();
        last = now;
    }
}

} // namespace app
