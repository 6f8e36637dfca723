/*
 * Checks the configuration parameters on their own, without an engine or files. A parameter is
 * blended by Interpolate, copied by Clone and Set, and turned to and from a value list by
 * Serialize and Deserialize. The tests fix which kinds blend and which jump to the target, and
 * that a refused operation leaves the old value in place. Serialize also serves as a snapshot of a
 * parameter's whole state.
 */
#include "src/camera/config/DiscreteParam.h"
#include "src/camera/config/RangeParam.h"
#include "src/camera/config/SelectionParam.h"
#include "src/camera/config/VectorParam.h"

#include <gtest/gtest.h>

using namespace Game::Character::Config;
using Game::Serialization::Value;

TEST(ParamTest, NumbersBlendWithTheEasedWeight)
{
    // w(0.5) = 0.625
    RangeParam range;
    // The eased weight applies to the value and to both limits: 60 - 20 * 0.625 = 47.5, 20 - 20 *
    // 0.625 = 7.5 and 100 - 20 * 0.625 = 87.5.
    range.Interpolate(RangeParam(60, 20, 100), RangeParam(40, 0, 80), 0.5f);
    EXPECT_FLOAT_EQ(range.value, 47.5f);
    EXPECT_FLOAT_EQ(range.min, 7.5f);
    EXPECT_FLOAT_EQ(range.max, 87.5f);

    Vector3Param offset;
    offset.Interpolate(Vector3Param({0, 0, 0}), Vector3Param({8, -8, 16}), 0.5f);
    EXPECT_EQ(offset.value, engine::Vector3(5, -5, 10));
    Vector2Param zone;
    // Each component blends by itself: 0 + 8 * 0.625 = 5 and 8 - 8 * 0.625 = 3.
    zone.Interpolate(Vector2Param({0, 8}), Vector2Param({8, 0}), 0.5f);
    EXPECT_EQ(zone.value, engine::Vector2(5, 3));
}

TEST(ParamTest, FlagsTextsAndChoicesTakeTheTargetWhateverT)
{
    // Even at t = 0 the target is taken, so these kinds switch at the start of a blend and not at
    // its end.
    for (float t : {0.0f, 0.25f, 1.0f}) {
        BoolParam flag(false);
        flag.Interpolate(BoolParam(false), BoolParam(true), t);
        EXPECT_TRUE(flag.value) << t;
        StringParam text("a");
        text.Interpolate(StringParam("a"), StringParam("b"), t);
        EXPECT_EQ(text.value, "b") << t;
    }
    SelectionParam choice(0, {"Simple", "Spherical"});
    // Keeps the handle to the list, not a copy of its texts, so the comparison below shows that
    // the blend left the parameter's own list in place.
    const auto options = choice.value;
    choice.Interpolate(SelectionParam(0, {"x"}), SelectionParam(1, {"y", "z"}), 0.0f);
    EXPECT_EQ(choice.index, 1);
    EXPECT_EQ(choice.value, options); // the option list stays
}

TEST(ParamTest, ClonesAreIndependentExceptTheSharedOptionList)
{
    RangeParam range(1, 0, 2);
    auto copy = range.Clone();
    range.value = 5;
    EXPECT_FLOAT_EQ(static_cast<RangeParam&>(*copy).value, 1.0f);

    SelectionParam choice(2, {"a", "b", "c"});
    auto chosen = choice.Clone();
    EXPECT_EQ(static_cast<SelectionParam&>(*chosen).value, choice.value);
    EXPECT_EQ(static_cast<SelectionParam&>(*chosen).index, 2);
}

TEST(ParamTest, SetCopiesTheValueAndRefusesAnotherKind)
{
    SelectionParam choice(0, {"a", "b"});
    // Only the index is taken over. The list keeps its two entries although the source has a
    // single one.
    choice.Set(SelectionParam(1, {"other"}));
    EXPECT_EQ(choice.index, 1);
    EXPECT_EQ(choice.value->size(), 2u);

    RangeParam range(1, 0, 2);
    // A parameter of another kind throws, in Set and as either end of a blend, and the value 1
    // survives both attempts.
    EXPECT_THROW(range.Set(BoolParam(true)), ConfigError);
    EXPECT_THROW(range.Interpolate(RangeParam(), Vector2Param(), 0.5f), ConfigError);
    EXPECT_FLOAT_EQ(range.value, 1.0f);
}

TEST(ParamTest, SerializeGivesTheKindNameThenTheTypedValues)
{
    // Element 0 is the kind name and the values follow in a fixed order, here value, min, max.
    // Deserialize expects the same layout, so the two must change together.
    EXPECT_EQ(RangeParam(60, 20, 100).Serialize(), (Value::List{"Range", 60.0f, 20.0f, 100.0f}));
    EXPECT_EQ(Vector3Param({1, 2, 3}).Serialize(), (Value::List{"Vector3", 1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(Vector2Param({1, 2}).Serialize(), (Value::List{"Vector2", 1.0f, 2.0f}));
    EXPECT_EQ(BoolParam(true).Serialize(), (Value::List{"Bool", true}));
    EXPECT_EQ(StringParam("Player").Serialize(), (Value::List{"String", "Player"}));
    EXPECT_EQ(SelectionParam(1, {"Simple", "Spherical"}).Serialize(),
              (Value::List{"Selection", std::int32_t{1}, "Simple", "Spherical"}));
}

TEST(ParamTest, DeserializeReadsConvertibleElements)
{
    RangeParam range;
    EXPECT_EQ(range.Deserialize({"Range", std::int64_t{70}, 20.5, 100.0f}), std::nullopt);
    EXPECT_FLOAT_EQ(range.value, 70.0f);
    EXPECT_FLOAT_EQ(range.min, 20.5f);
    EXPECT_FLOAT_EQ(range.max, 100.0f);
    // A number converts to a float; a text in a number's place is a mistake, and the parameter keeps its value.
    EXPECT_EQ(range.Deserialize({"Range", std::int64_t{50}, 20.5, "100"}), "element 3 is not a number");
    // The 50 in element 1 was readable but was not applied, since a later element failed: a list
    // is taken whole or not at all.
    EXPECT_FLOAT_EQ(range.value, 70.0f);

    BoolParam flag;
    EXPECT_EQ(flag.Deserialize({"Bool", std::int64_t{1}}), std::nullopt);
    EXPECT_TRUE(flag.value);

    StringParam text;
    // A number in a text's place is accepted and written out as text, unlike a text in a number's
    // place.
    EXPECT_EQ(text.Deserialize({"String", 2.5}), std::nullopt);
    EXPECT_EQ(text.value, "2.5");

    SelectionParam choice;
    // Everything after the index is an option, so the length of this list is not fixed.
    EXPECT_EQ(choice.Deserialize({"Selection", std::int64_t{1}, "Simple", "Spherical", "Volumetric"}), std::nullopt);
    EXPECT_EQ(choice.index, 1);
    EXPECT_EQ(*choice.value, (SelectionParam::Options{"Simple", "Spherical", "Volumetric"}));
}

TEST(ParamTest, DeserializeRefusesListsThatDoNotFitAndKeepsTheValue)
{
    struct Case {
        const char* name;
        std::unique_ptr<Param> param;
        Value::List list;
        const char* problem;
    };
    // Positions in the messages count from the kind name as element 0, and the lengths include it:
    // a range needs 4 elements, the name and three numbers. A selection's index must lie from 0 to
    // one less than its option count, so 3 is refused with 3 options and 0 with none.
    Case cases[] = {
        {"short range", std::make_unique<RangeParam>(1, 0, 2), {"Range", 70.0, 20.0}, "the list has 3 elements, its kind needs 4"},
        {"text for a number", std::make_unique<RangeParam>(1, 0, 2), {"Range", "wide", 20.0, 100.0}, "element 1 is not a number"},
        {"list for a number", std::make_unique<Vector3Param>(engine::Vector3(1, 1, 1)), {"Vector3", 1.0, Value::List{2.0}, 3.0},
         "element 2 is not a number"},
        {"short vector", std::make_unique<Vector2Param>(engine::Vector2(1, 1)), {"Vector2", 1.0}, "the list has 2 elements, its kind needs 3"},
        {"word for a flag", std::make_unique<BoolParam>(true), {"Bool", "maybe"}, "element 1 is not a flag"},
        {"fraction index", std::make_unique<SelectionParam>(0, SelectionParam::Options{"a"}), {"Selection", "first", "a"},
         "element 1 is not a whole number"},
        {"index past the options", std::make_unique<SelectionParam>(0, SelectionParam::Options{"a"}),
         {"Selection", std::int64_t{3}, "a", "b", "c"}, "index 3 is outside its 3 options"},
        {"negative index", std::make_unique<SelectionParam>(0, SelectionParam::Options{"a"}), {"Selection", std::int64_t{-1}, "a"},
         "index -1 is outside its 1 options"},
        {"no options", std::make_unique<SelectionParam>(0, SelectionParam::Options{"a"}), {"Selection", std::int64_t{0}},
         "index 0 is outside its 0 options"},
    };
    for (Case& c : cases) {
        // Comparing the whole serialized state also catches a change to a limit or an option, not
        // just to the main value.
        const Value::List before = c.param->Serialize();
        EXPECT_EQ(c.param->Deserialize(c.list), std::optional<std::string>(c.problem)) << c.name;
        EXPECT_EQ(c.param->Serialize(), before) << c.name;
    }
}

TEST(ParamTest, KindNamesAreExactAndMakeTheirKinds)
{
    for (ConfigValue kind : {ConfigValue::Bool, ConfigValue::Range, ConfigValue::Vector3, ConfigValue::Vector2,
                             ConfigValue::String, ConfigValue::Selection}) {
        // Name and kind must convert both ways, and Make must build the kind it was asked for.
        EXPECT_EQ(ParseConfigValue(ConfigValueName(kind)), kind);
        EXPECT_EQ(Param::Make(kind)->Type(), kind);
    }
    EXPECT_EQ(ParseConfigValue("range"), std::nullopt);
    EXPECT_EQ(ParseConfigValue("Float"), std::nullopt);
    // Pins the number of the last kind, so a kind inserted before it shows up here.
    EXPECT_EQ(static_cast<int>(ConfigValue::Selection), 5);
}

TEST(ParamTest, FindGivesTheFirstExactOption)
{
    const SelectionParam choice(0, {"Simple", "Spherical", "Simple"});
    EXPECT_EQ(choice.Find("Simple"), 0);
    // The result is a position in the list, with -1 for no match. Case counts, and of the two
    // "Simple" entries the first is given.
    EXPECT_EQ(choice.Find("Spherical"), 1);
    EXPECT_EQ(choice.Find("spherical"), -1);
}
