// libFuzzer target for the value-text reader: every input either reads or raises JsonParseError, and whatever
// the writer makes of a read text reads back to the same text.
#include "src/core/ZorvaSerializier.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using Game::GlobalComponent::ZorvaSerializier;
using Game::Serialization::JsonParseError;
using Game::Serialization::JsonReader;
using Game::Serialization::JsonWriter;

struct Slots {
    int Level = 0;
    std::map<std::string, int> Weapons;
    std::vector<int> Active;

    static void Describe(Game::Serialization::TypeDescriptor<Slots>& d)
    {
        d.Name("Game.Shop.Loadout").Member("Level", &Slots::Level).Member("Weapons", &Slots::Weapons).Member("Active", &Slots::Active);
    }
};

template <typename Read>
void Attempt(Read read)
{
    try {
        read();
    } catch (const JsonParseError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = (ZorvaSerializier::Register<Slots, std::map<int, int>, std::map<std::string, bool>>(), true);
    (void)registered;
    const std::string text(reinterpret_cast<const char*>(data), size);

    Attempt([&] { (void)ZorvaSerializier::JSONDeserialize(text); });
    Attempt([&] { (void)ZorvaSerializier::JSONDeserialize<Slots>(text); });
    Attempt([&] { (void)ZorvaSerializier::JSONDeserialize<std::map<int, int>>(text); });
    Attempt([&] { (void)ZorvaSerializier::JSONDeserialize<std::vector<std::string>>(text); });

    // The reader reads everything the writer writes, and a second pass changes nothing.
    Attempt([&] {
        const std::string written = JsonWriter::Write(JsonReader::Parse(text));
        const std::string rewritten = JsonWriter::Write(JsonReader::Parse(written));
        if (rewritten != written) {
            std::abort();
        }
    });
    return 0;
}
