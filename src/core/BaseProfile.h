#pragma once

#include "engine/core/EnumNames.h"
#include "src/core/ZorvaSerializier.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Game {

// The one way game code keeps typed values in the preferences store: the value's compact JSON text under
// "v1_3_" + key. Every store and deletion is committed at once, so it survives the game being killed; the
// store reaches the disk surface at the game's save points (pause, quit, a scene unloaded). Main thread only.
//
// T is a scalar (bool, integers, float, double, std::string, DateTime, a described enumeration), std::optional
// of a scalar, or a described record, list or dictionary.
class BaseProfile {
public:
    static constexpr std::string_view SerializationPrefix = "v1_3_";
    static constexpr std::string_view ArrayLengthInteline = "Length";

    // Raised by GetValue when the key holds no readable value.
    class NullValueStoredExeption : public std::exception {};

    // Writes the value text under the key, committed at once; a damaged text kept beside it goes.
    template <typename T>
    static void StoreValue(const T& value, std::string_view key)
    {
        WriteText(key, GlobalComponent::ZorvaSerializier::JSONSerialize(value));
        DropDamaged(key);
    }

    // The suffix of the key that keeps a damaged text (after the prefixed key: "v1_3_Money.damaged").
    static constexpr std::string_view DamagedSuffix = ".damaged";
    // No array of the game comes near this many elements; a stored count beyond it is damage.
    static constexpr int MaxArrayLength = 100000;

    // The stored value; when it is missing or unreadable (or of another type) the default, which then replaces
    // it in the store, so a first read creates the key. A text that is there but does not read is damage: it
    // is reported in one line naming the key and kept under the key + ".damaged" until the value is next
    // stored on purpose (StoreValue), so nothing the player had goes without a word.
    template <typename T>
    static T ResolveValue(std::string_view key, const T& defaultValue)
    {
        std::string problem;
        if (std::optional<Serialization::Value> read = ReadStored<T>(key, &problem)) {
            if (std::optional<T> value = Interpret<T>(*read)) {
                return std::move(*value);
            }
            if (!read->IsNull()) {
                problem = "it is not a value of the kind asked for";
            }
        }
        if (!problem.empty()) {
            KeepDamaged(key, problem);
        }
        WriteText(key, GlobalComponent::ZorvaSerializier::JSONSerialize(defaultValue));
        return defaultValue;
    }

    // The stored value. A stored null gives the type's empty value (0, false, an empty text, a default record,
    // an empty optional); so does a value that is missing, unreadable or not a T, and that failure is logged.
    template <typename T>
    static T ResolveValueWitoutDefault(std::string_view key)
    {
        std::optional<Serialization::Value> read = ReadStored<T>(key);
        if (read && read->IsNull()) {
            return T{};
        }
        if (read) {
            if (std::optional<T> value = Interpret<T>(*read)) {
                return std::move(*value);
            }
        }
        LogLoadError(key);
        return T{};
    }

    // The stored value; raises NullValueStoredExeption when it is missing, unreadable or null.
    template <typename T>
    static T GetValue(std::string_view key)
    {
        std::optional<Serialization::Value> read = ReadStored<T>(key);
        if (!read || read->IsNull()) {
            throw NullValueStoredExeption();
        }
        std::optional<T> value = Interpret<T>(*read);
        if (!value) {
            throw NullValueStoredExeption();
        }
        return std::move(*value);
    }

    static bool HasKey(std::string_view key);
    // Deletes the key; the deletion reaches the device with the next save.
    static void ClearValue(std::string_view key);

    // Arrays: the count under key + "Length" and element i under key + i. Elements of an earlier, longer
    // array beyond the new count stay in the store unread.
    template <typename T>
    static void StoreArray(const std::vector<T>& values, std::string_view key)
    {
        StoreValue(static_cast<int>(values.size()), LengthKey(key));
        for (std::size_t i = 0; i < values.size(); ++i) {
            StoreValue(values[i], ElementKey(key, static_cast<int>(i)));
        }
    }

    template <typename T>
    static void StoreLastElementOfArray(const T& value, std::string_view key)
    {
        const int count = StoredCount(key);
        StoreValue(count + 1, LengthKey(key));
        StoreValue(value, ElementKey(key, count));
    }

    // The stored array; none (rather than an empty array) when the count is 0 or missing, and a missing count
    // is then stored as 0. The count is not trusted: one beyond MaxArrayLength is damage (reported, the array
    // none), and the array ends, with one line, at the first element missing from the store.
    template <typename T>
    static std::optional<std::vector<T>> ResolveArray(std::string_view key)
    {
        const int count = StoredCount(key);
        if (count <= 0) {
            return std::nullopt;
        }
        std::vector<T> values;
        for (int i = 0; i < count; ++i) {
            const std::string element = ElementKey(key, i);
            if (!HasKey(element)) {
                LogMissingElements(key, i, count);
                break;
            }
            values.push_back(ResolveValueWitoutDefault<T>(element));
        }
        return values;
    }

    // Deletes the elements and stores 0 as the count (the count key stays).
    static void ClearArray(std::string_view key);

    // A scalar read from a value text, converted to T; raises Serialization::ValueConversionError when it does
    // not convert.
    template <typename T>
    static T To(const Serialization::Value& obj)
    {
        return Serialization::Convert::To<T>(obj);
    }

    // The progress reset of a new game: the player's progress goes, the system settings, the language and the
    // service keys stay. Each owner of progress keys registers its step (ProgressReset).
    static void ClearBaseProfileWithoutSystemSettings();
    // Deletes the key named by each member of the enumeration E (an owner's reset of its key family).
    template <typename E>
    static void ClearMemberKeys()
    {
        for (const engine::EnumNameTable::Entry& member : engine::EnumNames<E>().Entries()) {
            ClearValue(member.name);
        }
    }
    // Deletes every preference of the game, those kept without the prefix included (no save).
    static void ClearProfile();

    static float SoundVolume();
    static void SoundVolume(float value);
    static float MusicVolume();
    static void MusicVolume(float value);
    static bool SkipTraining();
    static void SkipTraining(bool value);

private:
    template <typename T>
    struct IsOptional : std::false_type {};
    template <typename T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    template <typename T>
    static constexpr bool IsScalar = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                                     std::is_same_v<T, Game::DateTime>;

    // The read value taken as a T; none when it is null or of another type, or a scalar that does not convert.
    template <typename T>
    static std::optional<T> Interpret(const Serialization::Value& read)
    {
        if constexpr (IsOptional<T>::value) {
            if (read.IsNull()) {
                return T{};
            }
            if (auto inner = Interpret<typename T::value_type>(read)) {
                return T{std::move(*inner)};
            }
            return std::nullopt;
        } else if constexpr (IsScalar<T>) {
            if (!read.IsScalar()) {
                return std::nullopt;
            }
            return Serialization::Convert::TryTo<T>(read);
        } else {
            const T* object = read.TryGet<T>();
            return object ? std::optional<T>(*object) : std::nullopt;
        }
    }

    // The untyped value of the key's text, T's type registered first so that its tag builds a T; none when
    // the text is missing or not readable (then why goes to `problem`, when given and the key is there).
    template <typename T>
    static std::optional<Serialization::Value> ReadStored(std::string_view key, std::string* problem = nullptr)
    {
        RegisterType<T>();
        return ReadText(key, problem);
    }

    template <typename T>
    static void RegisterType()
    {
        if constexpr (IsOptional<T>::value) {
            RegisterType<typename T::value_type>();
        } else if constexpr (!IsScalar<T>) {
            GlobalComponent::ZorvaSerializier::Register<T>();
        }
    }

    static std::optional<Serialization::Value> ReadText(std::string_view key, std::string* problem);
    static void WriteText(std::string_view key, const std::string& text);
    static void KeepDamaged(std::string_view key, std::string_view problem);
    static void DropDamaged(std::string_view key);
    // The array's stored count; 0 (reported) when it is beyond MaxArrayLength.
    static int StoredCount(std::string_view key);
    static void LogMissingElements(std::string_view key, int missing, int count);
    static void LogLoadError(std::string_view key);
    static std::string StoredKey(std::string_view key);
    static std::string LengthKey(std::string_view key);
    static std::string ElementKey(std::string_view key, int index);
};

} // namespace Game
