/*
 * Checks the Base64 codec in both directions with known text pairs, every byte value, and
 * malformed input, which must yield no bytes and an error in the log.
 */
#include "src/core/Base64.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using engine::LogCapture;
using engine::LogLevel;
using Game::Base64;

TEST(Base64Test, EncodeAndDecodeTheStandardForms)
{
    // Lengths of 0 to 6 bytes cover each padding: one leftover byte gives two '=' and two leftover
    // bytes give one.
    const struct {
        const char* plain;
        const char* encoded;
    } cases[] = {
        {"", ""},           {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"},    {"foob", "Zm9vYg=="},   {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {"Hello, city!", "SGVsbG8sIGNpdHkh"},
        {"\xC3\x9Cn\xC3\xAF" "c\xC3\xB6" "d\xC3\xA9 \xE2\x9C\x93", "w5xuw69jw7Zkw6kg4pyT"}, // "Ünïcödé ✓"
        {"?>?", "Pz4/"},    {"\xFB\xFF", "+/8="},   // the two characters beyond letters and digits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(c.plain), c.encoded) << c.plain;
        EXPECT_EQ(Base64::Decode(c.encoded), c.plain) << c.encoded;
    }
}

TEST(Base64Test, EveryByteValueSurvivesTheRoundTrip)
{
    std::vector<std::uint8_t> bytes(256);
    for (int i = 0; i < 256; ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Base64::DecodeBytes(Base64::EncodeBytes(bytes)), bytes);
}

TEST(Base64Test, TextThatIsNotBase64DecodesToNothingWithAnError)
{
    // In turn: a character outside the alphabet, two lengths that are no multiple of 4, padding
    // before the end, and a lone character, whose 6 bits cannot fill a byte.
    for (const char* bad : {"Zm9v!", "Zm9", "Zg", "Zm9v=Zm9v", "Z==="}) {
        SCOPED_TRACE(bad);
        LogCapture log;
        EXPECT_FALSE(Base64::DecodeBytes(bad).has_value());
        EXPECT_EQ(Base64::Decode(bad), "");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Base64.Decode: the text is not Base64"));
    }
}
