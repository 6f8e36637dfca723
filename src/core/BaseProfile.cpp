/*
 * Does the untyped work of the saved-value store: it builds key names, moves JSON text in and out
 * of engine::Preferences, sets damaged text aside and logs trouble, while the header's templates
 * convert between text and types. An array is a count key plus one key per element. LengthKey and
 * ElementKey return keys without the prefix, because the methods that take them add it through
 * StoredKey; a key that is already prefixed must not be passed back in.
 */
#include "src/core/BaseProfile.h"

#include "engine/core/Log.h"
#include "engine/core/MessageText.h"
#include "engine/prefs/Preferences.h"
#include "src/core/ProgressReset.h"
#include "src/core/SystemSettingsList.h"

namespace Game {

namespace {

constexpr std::string_view SkipTrainingKey = "SkipTraining";

// The enumerator's name is the key, so renaming a member leaves its saved value behind unread.
std::string_view SettingKey(SystemSettingsList setting) { return engine::EnumName(setting); }

// Constructing this object registers the step; the flag itself is deleted only when the reset
// runs.
const ProgressReset::Registration trainingReset{ProgressResetStep::TrainingFlag,
                                                [] { BaseProfile::ClearValue(SkipTrainingKey); }};

} // namespace

bool BaseProfile::HasKey(std::string_view key) { return engine::Preferences::HasKey(StoredKey(key)); }

void BaseProfile::ClearValue(std::string_view key) { engine::Preferences::DeleteKey(StoredKey(key)); }

void BaseProfile::ClearArray(std::string_view key)
{
    const int count = ResolveValue(LengthKey(key), 0);
    // Covers a missing count as well, which ResolveValue reads as 0 and stores.
    if (count == 0) {
        return;
    }
    // A count past any real array is damage: only the elements that are there are looked for.
    const bool trusted = count <= MaxArrayLength;
    // With a believable count a gap is stepped over and later elements still go. With a count of
    // 2000000 and elements 0 to 2 present, those three are deleted and the loop ends at 3. A
    // negative count skips the loop and is replaced by 0 below.
    for (int i = 0; i < count; ++i) {
        const std::string element = ElementKey(key, i);
        if (!trusted && !HasKey(element)) {
            break;
        }
        ClearValue(element);
    }
    StoreValue(0, LengthKey(key));
}

int BaseProfile::StoredCount(std::string_view key)
{
    const int count = ResolveValue(LengthKey(key), 0);
    if (count <= MaxArrayLength) {
        return count;
    }
    engine::Log::Error("BaseProfile: the array count {} = {} is more than any array the game keeps; the array "
                       "reads as empty",
                       StoredKey(LengthKey(key)), count);
    return 0;
}

void BaseProfile::LogMissingElements(std::string_view key, int missing, int count)
{
    // The index of the first missing element is also the number of elements read: if element 2 is
    // missing, the array is elements 0 and 1.
    engine::Log::Error("BaseProfile: the array {} claims {} elements but {} is missing; it reads as its first {}",
                       StoredKey(key), count, StoredKey(ElementKey(key, missing)), missing);
}

void BaseProfile::ClearBaseProfileWithoutSystemSettings() { ProgressReset::Run(); }

void BaseProfile::ClearProfile() { engine::Preferences::DeleteAll(); }

// The sound volume is kept as a double, so the text holds the float's double form (0.300000011920929 for 0.3).
float BaseProfile::SoundVolume()
{
    return static_cast<float>(ResolveValue(SettingKey(SystemSettingsList::SoundVolume), 1.0));
}

void BaseProfile::SoundVolume(float value)
{
    StoreValue(static_cast<double>(value), SettingKey(SystemSettingsList::SoundVolume));
}

float BaseProfile::MusicVolume() { return ResolveValue(SettingKey(SystemSettingsList::MusicVolume), 1.0f); }

void BaseProfile::MusicVolume(float value) { StoreValue(value, SettingKey(SystemSettingsList::MusicVolume)); }

bool BaseProfile::SkipTraining() { return ResolveValue(SkipTrainingKey, false); }

void BaseProfile::SkipTraining(bool value) { StoreValue(value, SkipTrainingKey); }

std::optional<Serialization::Value> BaseProfile::ReadText(std::string_view key, std::string* problem)
{
    const std::string stored = StoredKey(key);
    try {
        return GlobalComponent::ZorvaSerializier::JSONDeserialize(engine::Preferences::GetString(stored));
    } catch (const Serialization::JsonParseError& error) {
        // A key that was never stored is no damage, so `problem` stays empty for it. ResolveValue
        // relies on this to call KeepDamaged only when there is a text to keep.
        if (problem && engine::Preferences::HasKey(stored)) {
            *problem = engine::OneLine(error.what());
        }
        return std::nullopt;
    }
}

void BaseProfile::KeepDamaged(std::string_view key, std::string_view problem)
{
    const std::string stored = StoredKey(key);
    const std::string kept = stored + std::string(DamagedSuffix);
    // Must run before the default is written over the key, or the damaged text would be lost. A
    // copy kept earlier for the same key is replaced.
    engine::Preferences::SetString(kept, engine::Preferences::GetString(stored));
    engine::Log::Error("BaseProfile: the saved value {} is damaged ({}); it reads as its default and its text is "
                       "kept under {}",
                       stored, problem, kept);
}

// StoreValue calls this, but ResolveValue writes its default through WriteText directly, so the
// copy it has just kept survives.
void BaseProfile::DropDamaged(std::string_view key)
{
    std::string kept = StoredKey(key);
    kept += DamagedSuffix;
    if (engine::Preferences::HasKey(kept)) {
        engine::Preferences::DeleteKey(kept);
    }
}

// The write is committed at once, so it survives the game being killed; the sync to the disk waits for the
// game's save points (pause, quit, a scene unloaded), so a store on every shot fired stalls no frame.
void BaseProfile::WriteText(std::string_view key, const std::string& text)
{
    engine::Preferences::SetString(StoredKey(key), text);
}

void BaseProfile::LogLoadError(std::string_view key)
{
    engine::Log::Error("BaseProfile: Error loading value with key = {}", StoredKey(key));
}

std::string BaseProfile::StoredKey(std::string_view key)
{
    std::string stored(SerializationPrefix);
    stored += key;
    return stored;
}

std::string BaseProfile::LengthKey(std::string_view key)
{
    std::string length(key);
    length += ArrayLengthInteline;
    return length;
}

// Element 12 of "Guns" is "Guns12". Nothing separates key and index, so the keys of two arrays
// must differ by more than trailing digits.
std::string BaseProfile::ElementKey(std::string_view key, int index) { return std::string(key) + std::to_string(index); }

} // namespace Game
