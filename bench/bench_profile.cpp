// Costs of the profile store and of the value text: StoreValue and ResolveValue on a store of 2,000 keys, and
// the value-text writer and reader on a 1 MB document beside nlohmann-json dumping and parsing the same text.
#include "src/core/BaseProfile.h"

#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesStore.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace {

using Game::BaseProfile;
using Game::Serialization::JsonReader;
using Game::Serialization::JsonWriter;
using Game::Serialization::Value;
using Game::Serialization::ValueMap;

// Times two layers apart from each other. The store benchmarks build a temporary profile, install
// it as the current preferences and go through BaseProfile for one key, with an int, a string and
// a loadout-sized struct as the value. The profile object has to outlive those calls, since its
// destructor detaches the store and deletes its directory. The text benchmarks use no store: they
// share one document, and the trees to be written are parsed from it before their loops start.
constexpr int KeyCount = 2000;

// The shape and size of the saved loadout: weapon slots, 23 wearable slots and the ability slots.
struct LoadoutSized {
    std::map<std::string, int> Weapons;
    std::map<std::string, int> Skin;
    std::vector<int> ActiveSuperpowers{0, 0, 0};
    // SampleLoadout leaves this list alone, so the default and the sample both carry five zeros
    // here.
    std::vector<int> PasiveSuperpowers{0, 0, 0, 0, 0};

    // A field added to the struct has to be named here too, or the description the serializer
    // works from lacks it.
    static void Describe(Game::Serialization::TypeDescriptor<LoadoutSized>& d)
    {
        d.Name("Bench.LoadoutSized")
            .Member("Weapons", &LoadoutSized::Weapons)
            .Member("Skin", &LoadoutSized::Skin)
            .Member("ActiveSuperpowers", &LoadoutSized::ActiveSuperpowers)
            .Member("PasiveSuperpowers", &LoadoutSized::PasiveSuperpowers);
    }
};

LoadoutSized SampleLoadout()
{
    static const char* const skinKeys[] = {
        "HeadID", "FaceID", "BodyID", "ArmsID", "ForearmsID", "HandsID", "UpperLegsID", "LowerLegsID",
        "FootsID", "HatID", "GlassID", "MaskID", "LeftBraceletID", "RightBraceletID", "LeftHuckleID",
        "RightHuckleID", "LeftPalmID", "RightPalmID", "LeftToeID", "RightToeID", "ExternalBodyID",
        "ExternalForearmsID", "ExternalFootsID"};
    LoadoutSized loadout;
    for (int slot = 0; slot < 6; ++slot) {
        loadout.Weapons["WeaponSlot" + std::to_string(slot)] = 100 + slot;
    }
    // The ids follow the array's order, HeadID 200 up to ExternalFootsID 222, while the map itself
    // is sorted by key.
    int id = 200;
    for (const char* key : skinKeys) {
        loadout.Skin[key] = id++;
    }
    loadout.ActiveSuperpowers = {301, 0, 302};
    return loadout;
}

// A profile of KeyCount stored values in a fresh directory on the real disk, installed for the benchmark.
class ProfileOnDisk {
public:
    ProfileOnDisk()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-profile-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and pattern
        // holds the real directory name afterwards.
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("mkdtemp failed");
        }
        directory = pattern;
        if (!store.Open(directory / "preferences.sqlite").Ok()) {
            throw std::runtime_error("cannot create the store");
        }
        for (int i = 0; i < KeyCount; ++i) {
            // The filler goes straight into the store, past BaseProfile, so each number is turned
            // into value text here.
            store.SetString("v1_3_Progress" + std::to_string(i),
                            Game::GlobalComponent::ZorvaSerializier::JSONSerialize(i));
        }
        store.Save();
        engine::Preferences::Use(store);
    }
    ~ProfileOnDisk()
    {
        // Detached first, so that the preferences no longer use the store when it closes; the
        // directory goes last, once the database file is closed.
        engine::Preferences::Detach();
        store.Close();
        std::filesystem::remove_all(directory);
    }

private:
    std::filesystem::path directory;
    engine::PreferencesStore store;
};

// Declared without a body: a type benchmarked without its own specialization below fails to build
// instead of timing a default value.
template <typename T>
T Sample();
template <>
int Sample<int>() { return 123456; }
template <>
std::string Sample<std::string>() { return "Downtown \xC3\xA9 garage, second floor"; }
template <>
LoadoutSized Sample<LoadoutSized>() { return SampleLoadout(); }

template <typename T>
void BM_ProfileStoreValue(benchmark::State& state)
{
    ProfileOnDisk profile;
    // Two different values in turn, so that every store really changes the file.
    const T values[] = {T{}, Sample<T>()};
    std::size_t turn = 0;
    for (auto _ : state) {
        // The index flips before it is used, so the sample (1) is stored first, then T{} (0), and
        // so on. The reported time is the mean over both, and for the loadout T{} has empty maps.
        BaseProfile::StoreValue(values[turn ^= 1], "Value");
    }
}
BENCHMARK_TEMPLATE(BM_ProfileStoreValue, int)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ProfileStoreValue, std::string)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ProfileStoreValue, LoadoutSized)->Unit(benchmark::kMicrosecond);

template <typename T>
void BM_ProfileResolveValue(benchmark::State& state)
{
    ProfileOnDisk profile;
    BaseProfile::StoreValue(Sample<T>(), "Value");
    // Differs from the stored sample and also gives ResolveValue its type.
    const T fallback{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(BaseProfile::ResolveValue("Value", fallback));
    }
}
BENCHMARK_TEMPLATE(BM_ProfileResolveValue, int)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ProfileResolveValue, std::string)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ProfileResolveValue, LoadoutSized)->Unit(benchmark::kMicrosecond);

// About 1 MB of value text that plain JSON can also read: records of numbers, texts, lists and nested objects.
const std::string& Document()
{
    // Built on the first call and then returned by reference, so the benchmarks all work on the
    // same bytes.
    static const std::string text = [] {
        Value::List items;
        // Each size check writes out the whole list so far, hence one check per 64 records; the
        // text can pass 1,000,000 bytes by part of a batch. Both loops advance i, so the ids run 0
        // to 63, then 65 to 128.
        for (int i = 0; JsonWriter::Write(Value(items)).size() < 1'000'000; ++i) {
            for (int batch = 0; batch < 64; ++batch, ++i) {
                ValueMap item;
                item.Set("Id", Value(i));
                // The quotes, tab and newline have to be escaped in JSON, and the accented letter
                // is two bytes of UTF-8.
                item.Set("Name", Value("Quest \"" + std::to_string(i) + "\" caf\xC3\xA9\tline\n"));
                item.Set("Reward", Value(i * 0.25 + 0.1));
                item.Set("Done", Value(i % 3 == 0));
                // Mixes signs, a fraction and 2^40 = 1,099,511,627,776, which does not fit in 32
                // bits.
                item.Set("Points", Value(Value::List{Value(i), Value(-i), Value(1.5), Value(std::int64_t{1} << 40)}));
                item.Set("Target", Value(ValueMap{{"x", Value(12.5)}, {"y", Value(-3.0)}, {"z", Value(1e-7)}}));
                items.push_back(Value(std::move(item)));
            }
        }
        return JsonWriter::Write(Value(std::move(items)));
    }();
    return text;
}

void BM_ValueTextWrite(benchmark::State& state)
{
    const Value tree = JsonReader::Parse(Document());
    for (auto _ : state) {
        benchmark::DoNotOptimize(JsonWriter::Write(tree));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Document().size()));
}
BENCHMARK(BM_ValueTextWrite)->Unit(benchmark::kMillisecond);

void BM_ValueTextRead(benchmark::State& state)
{
    for (auto _ : state) {
        // The parsed tree is a temporary destroyed in the same iteration, so freeing it is part of
        // the time.
        benchmark::DoNotOptimize(JsonReader::Parse(Document()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Document().size()));
}
BENCHMARK(BM_ValueTextRead)->Unit(benchmark::kMillisecond);

void BM_NlohmannDump(benchmark::State& state)
{
    const nlohmann::json tree = nlohmann::json::parse(Document());
    for (auto _ : state) {
        benchmark::DoNotOptimize(tree.dump());
    }
    // Counts the shared document's size, not the length of the dumped string, so the rate has the
    // same base as the other text benchmarks.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Document().size()));
}
BENCHMARK(BM_NlohmannDump)->Unit(benchmark::kMillisecond);

void BM_NlohmannParse(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(Document()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Document().size()));
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

} // namespace
