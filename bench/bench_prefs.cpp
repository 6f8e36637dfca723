// Costs of the preferences store at the size of a well-played save: 2,000 keys.
#include "engine/prefs/PreferencesStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int KeyCount = 2000;

std::string KeyFor(int i) { return "v1_3_Progress" + std::to_string(i); }
std::string ValueFor(int i) { return "{\"$content\":" + std::to_string(i) + ",\"$type\":\"System.Int32\"}"; }

// A store file of KeyCount keys in a fresh directory on the real disk (fsync must cost what it costs).
class SavedStore {
public:
    SavedStore()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        directory = pattern;
        engine::PreferencesStore store;
        if (!store.Open(File()).Ok())
            throw std::runtime_error("cannot create " + File().string());
        for (int i = 0; i < KeyCount; ++i)
            store.SetString(KeyFor(i), ValueFor(i));
    }
    ~SavedStore() { std::filesystem::remove_all(directory); }

    std::filesystem::path File() const { return directory / "preferences.sqlite"; }

private:
    std::filesystem::path directory;
};

void OpenOrFail(engine::PreferencesStore& store, const SavedStore& saved, benchmark::State& state)
{
    if (!store.Open(saved.File()).Ok())
        state.SkipWithError("cannot open the store");
}

// A write the game makes on an event (a shot fired, an item taken): committed, safe if the game is killed.
void BM_PreferencesWrite(benchmark::State& state)
{
    SavedStore saved;
    engine::PreferencesStore store;
    OpenOrFail(store, saved, state);
    int i = 0;
    for (auto _ : state) {
        // A changed value each time: an unchanged one is not written at all.
        benchmark::DoNotOptimize(store.SetString(KeyFor(i % KeyCount), ValueFor(i + KeyCount)));
        ++i;
    }
}
BENCHMARK(BM_PreferencesWrite)->Unit(benchmark::kMicrosecond);

// A save point (pause, quit, a scene unloaded) after a burst of writes: everything synced to the disk.
void BM_PreferencesSaveAfterWrites(benchmark::State& state)
{
    SavedStore saved;
    engine::PreferencesStore store;
    OpenOrFail(store, saved, state);
    const int writes = static_cast<int>(state.range(0));
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int n = 0; n < writes; ++n, ++i)
            store.SetString(KeyFor(i % KeyCount), ValueFor(i + KeyCount));
        state.ResumeTiming();
        benchmark::DoNotOptimize(store.Save());
    }
}
BENCHMARK(BM_PreferencesSaveAfterWrites)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_PreferencesRead(benchmark::State& state)
{
    SavedStore saved;
    engine::PreferencesStore store;
    OpenOrFail(store, saved, state);
    std::vector<std::string> keys;
    for (int i = 0; i < KeyCount; ++i)
        keys.push_back(KeyFor((i * 7919) % KeyCount));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetString(keys[i]));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_PreferencesRead)->Unit(benchmark::kNanosecond);

void BM_PreferencesOpenAndLoad(benchmark::State& state)
{
    SavedStore saved;
    engine::PreferencesStore store;
    for (auto _ : state) {
        OpenOrFail(store, saved, state);
        state.PauseTiming();
        store.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreferencesOpenAndLoad)->Unit(benchmark::kMillisecond);

} // namespace
