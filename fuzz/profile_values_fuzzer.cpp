// libFuzzer target for saved values as the profile interprets them, over a real preferences store: the input
// is a list of stored texts, one per line, laid under the keys of an array (its count first) and of single
// values; the profile then reads them as counts, arrays, records and dictionaries, stores over them and reads
// again. Damage is reported and read as defaults, never a crash, a hang on a claimed count, or undefined
// behaviour.
#include "src/core/BaseProfile.h"
#include "src/progress/Loadout.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesStore.h"
#include "tests/engine/prefs/TempDirectory.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

engine::PreferencesStore& Store()
{
    static const TempDirectory directory;
    static engine::PreferencesStore store;
    static const bool opened = store.Open(directory.Path() / "preferences.sqlite").Ok();
    (void)opened;
    return store;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Game::BaseProfile;
    engine::PreferencesStore& store = Store();
    engine::Preferences::Use(store);
    const engine::LogCapture quiet;
    store.DeleteAll();

    // Line 0 is the count of "Items", the next lines its elements, and the same lines are the single values.
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> texts;
    for (std::string line; texts.size() < 64 && std::getline(lines, line);)
        texts.push_back(line);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        store.SetString(i == 0 ? "v1_3_ItemsLength" : "v1_3_Items" + std::to_string(i - 1), texts[i]);
        store.SetString("v1_3_Value" + std::to_string(i % 6), texts[i]);
    }

    (void)BaseProfile::ResolveArray<int>("Items");
    (void)BaseProfile::ResolveArray<std::string>("Items");
    (void)BaseProfile::ResolveValue("Value0", 0);
    (void)BaseProfile::ResolveValue("Value1", 0.5f);
    (void)BaseProfile::ResolveValue("Value2", std::string("text"));
    (void)BaseProfile::ResolveValue("Value3", std::map<std::string, bool>{});
    (void)BaseProfile::ResolveValue("Value4", std::map<int, int>{});
    (void)BaseProfile::ResolveValue("Value5", Game::Shop::Loadout{});
    (void)BaseProfile::ResolveValueWitoutDefault<long long>("Value0");
    BaseProfile::StoreLastElementOfArray(7, "Items");
    BaseProfile::ClearArray("Items");
    (void)BaseProfile::ResolveArray<int>("Items");
    engine::Preferences::Detach();
    return 0;
}
