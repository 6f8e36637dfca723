/*
 * Feeds the JSON reader thousands of broken texts and expects it to return a value or raise
 * JsonParseError. Shapes are registered and valid documents are built as a starting corpus; the
 * first loop damages copies of them, the second builds texts from random characters. Both hand the
 * result to ReadEveryWay, which reads it untyped and into three target types. One generator with a
 * fixed seed feeds both loops, so adding or removing a draw changes the texts that follow it.
 */
#include "src/core/ZorvaSerializier.h"

#include "tests/src/core/ZorvaSerializierTestTypes.h"

#include <gtest/gtest.h>

#include <random>

namespace Game::GlobalComponent {
namespace {

using Serialization::JsonParseError;

// Every read of any text either gives a value or raises JsonParseError; nothing else may happen.
void ReadEveryWay(const std::string& text)
{
    // Catches JsonParseError alone, so another exception leaves the helper and fails the test.
    const auto attempt = [&](auto read) {
        try {
            read();
        } catch (const JsonParseError&) {
        }
    };
    attempt([&] { (void)ZorvaSerializier::JSONDeserialize(text); });
    attempt([&] { (void)ZorvaSerializier::JSONDeserialize<Shop::Kit>(text); });
    attempt([&] { (void)ZorvaSerializier::JSONDeserialize<std::map<int, int>>(text); });
    attempt([&] { (void)ZorvaSerializier::JSONDeserialize<std::vector<std::shared_ptr<QwestShapes::Qwest>>>(text); });
}

TEST(ZorvaSerializierFuzzTest, MutatedAndRandomTextsNeverCrash)
{
    ZorvaSerializier::Register<QwestShapes::ReachPointTask, QwestShapes::Qwest, Shop::Kit>();
    const std::string corpus[] = {
        ZorvaSerializier::JSONSerialize(Shop::Kit{3, {"a", "b"}, {2, 0.5f}, Shop::LanguageType::German}),
        ZorvaSerializier::JSONSerialize(std::map<int, int>{{1, 2}, {3, 4}}),
        ZorvaSerializier::JSONSerialize(std::string("\xC3\xA9\n\xF0\x9F\x98\x80")),
        ZorvaSerializier::JSONSerialize(-1.5e300),
        R"([{"Name":"Q","TasksList":[{"$id":"1","$type":"Game.GlobalComponent.Qwest.ReachPointTask",)"
        R"("NextTask":{"$ref":"1"},"PrevTask":{"$ref":"1"}},{"$ref":"1"}],"QwestTree":[{"$ref":"1"}]}])",
    };
    const std::string alphabet = "{}[]\",:\\$0123456789.eE+-aunltrfINy \n\x80\xC3\xFF";
    std::mt19937 random(20240601);
    // Gives an index from 0 to bound - 1. A bound of 0 would wrap to the largest size_t, which is
    // why the edit loop stops once the text is empty.
    const auto below = [&](std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    };

    for (int round = 0; round < 4000; ++round) {
        std::string text = corpus[below(std::size(corpus))];
        const std::size_t edits = 1 + below(4);
        for (std::size_t e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = below(text.size());
            switch (below(4)) {
            case 0:
                text[at] = alphabet[below(alphabet.size())];
                break;
            case 1:
                text.insert(at, 1, alphabet[below(alphabet.size())]);
                break;
            case 2:
                // Near the end of the text erase removes only what is left, so the count needs no
                // check.
                text.erase(at, 1 + below(8));
                break;
            default:
                text.resize(at);
            }
        }
        ReadEveryWay(text);
    }
    for (int round = 0; round < 1000; ++round) {
        std::string text(below(64), '\0');
        for (char& c : text) {
            c = alphabet[below(alphabet.size())];
        }
        ReadEveryWay(text);
    }
}

} // namespace
} // namespace Game::GlobalComponent
