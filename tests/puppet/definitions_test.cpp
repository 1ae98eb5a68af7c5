#include "puppet/definitions.h"

#include "corex/formats/tagged_value.h"
#include "puppet/events.h"
#include "support/corex/tagged_json.h"

#include <gtest/gtest.h>

namespace pellmar::puppet {
namespace {

/// The set of a file written as JSON.
shared_t decoded(std::string_view json)
{
    shared_t set;
    decode_definitions(tagged_value_t::parse(support::tagged_from_json(json)), set);
    return set;
}

const definition_t& only(const shared_t& set, std::int32_t kind, std::u16string_view name)
{
    const definition_t* found = set.lookup(kind, wstring_t(name));
    EXPECT_NE(found, nullptr);
    static const definition_t none;
    return found ? *found : none;
}

TEST(PuppetDefinitions, KindsComeFromOneCharacterKeysAndMarkLowerCaseOnes)
{
    const shared_t set = decoded(R"({"m": {"a": {"X": [[8, "X"]]}}, "M": {"b": {"X": [[8, "X"]]}},
                                    "sx": {"c": {"X": [[8]]}}, "s": {"d": {".l": ["hand"], ".s": 0}}})");
    EXPECT_EQ(only(set, 'M', u"a").model_mark, 1);
    EXPECT_EQ(only(set, 'M', u"b").model_mark, 0);
    EXPECT_EQ(set.size(), 3u);
    const definition_t& d = only(set, 'S', u"d");
    EXPECT_EQ(d.sprite_mark, 0);
    EXPECT_EQ(d.locators.size(), 1u);
    EXPECT_EQ(d.shadow_locators, std::vector<int>{0});

    EXPECT_EQ(decoded("[]").size(), 0u);
    EXPECT_EQ(decoded("{}").size(), 0u);
}

TEST(PuppetDefinitions, FieldsAppendReplaceOrClearAsEachOneDoes)
{
    const shared_t set = decoded(R"({"m": {"a": {".s": [1, 2], ".a": [3, -1, 5, -1, -1],
        ".r": [2, 7, "Trail", 3, 0.5], ".f": ["face.png", "smile", null,
        [["a", "b"], [[0, 1, 2], [0.2, 1, 0]]], [["a"], [[0.1]]]]},
        "b": {".a": [-1], ".r": [2]}, "c": {".a": 4, ".r": [2, 7]}}})");
    const definition_t& a = only(set, 'M', u"a");
    EXPECT_EQ(a.shadow_locators, (std::vector<int>{1, 2}));
    EXPECT_EQ(*a.accessory_locators, (std::vector<int>{3, -1, 5}));
    ASSERT_TRUE(a.locus);
    EXPECT_EQ(a.locus->ends[1], 7);
    EXPECT_EQ(a.locus->texture.view(), u"Trail");
    EXPECT_EQ(a.locus->orientation, 3);
    ASSERT_TRUE(a.faces);
    EXPECT_EQ(*a.faces->material, "face.png");
    ASSERT_EQ(a.faces->faces.size(), 4u);
    EXPECT_EQ(a.faces->faces[0].texture.view(), u"smile");
    EXPECT_TRUE(a.faces->faces[1].texture.empty() && !a.faces->faces[1].anime);
    ASSERT_TRUE(a.faces->faces[2].anime);
    EXPECT_EQ(a.faces->faces[2].anime->frames.size(), 2u); // The row of duration 0 is dropped.
    EXPECT_FALSE(a.faces->faces[3].anime);                 // A row without an index: no frame.

    const definition_t& b = only(set, 'M', u"b");
    EXPECT_FALSE(b.accessory_locators);
    EXPECT_FALSE(b.locus);
    const definition_t& c = only(set, 'M', u"c");
    EXPECT_EQ(*c.accessory_locators, std::vector<int>{4});
    EXPECT_EQ(c.locus->value, 1.0f);
    EXPECT_TRUE(c.locus->texture.empty());
}

// A later file that names the same puppet moves its trail's ends and keeps the texture named
// before unless it names another.
TEST(PuppetDefinitions, ATrailRedefinedWithoutATextureNameKeepsItsTexture)
{
    shared_t set;
    for (const char* json : {R"({"m": {"a": {".r": [2, 7, "Trail", 3]}}})",
                             R"({"m": {"a": {".r": [1, 4, 5, 2]}}})"})
        decode_definitions(tagged_value_t::parse(support::tagged_from_json(json)), set);
    const definition_t& a = only(set, 'M', u"a");
    ASSERT_TRUE(a.locus);
    EXPECT_EQ(a.locus->ends[0], 1);
    EXPECT_EQ(a.locus->texture.view(), u"Trail");
    EXPECT_EQ(a.locus->orientation, 2);
}

TEST(PuppetDefinitions, PartRowsReadTheirValuesInTheFixedOrder)
{
    const shared_t set = decoded(R"({"s": {"a": {
        "A": [[9, 1.5, "RUN"], [8], [-2147483640, "X"], [[1]], "junk", [31, 0.5, 2, 0.1, 0.2, "ALL"]],
        "B": {"_A": [[2, 3]], "_L": 0.5, "_H": 1.0, "_D": 2.0},
        "C": {"_L": -0.5, "_H": 1.0, "_D": 2.0, "_P": "3", "xH": "2"},
        "D": []}}})");
    const definition_t& a = only(set, 'S', u"a");
    const auto& parts = *a.animations.at("A")->sequence->parts;
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].wait, 1.5);
    EXPECT_EQ(parts[0].motion.view(), "RUN");
    EXPECT_TRUE(parts[1].motion.empty());
    EXPECT_EQ(parts[2].flags, 8u); // Bit 31 is the compiler's.
    EXPECT_EQ(parts[3].wait, 0.5);
    EXPECT_EQ(parts[3].count, 2);
    EXPECT_EQ(parts[3].blend, 0.1);
    EXPECT_EQ(parts[3].start, 0.2);

    const anime_sequence_t& b = *a.animations.at("B")->sequence;
    EXPECT_EQ(b.hit, 1.5);
    EXPECT_EQ(b.end, 2.5);
    const anime_inf_t& c = *a.animations.at("C");
    EXPECT_EQ(c.sequence->lead, 0.5);
    EXPECT_EQ(c.sequence->hit, 1.0);
    EXPECT_TRUE(std::isnan(c.height));
    EXPECT_FALSE(a.animations.contains("D"));
}

TEST(PuppetDefinitions, EventsKeepFileOrderAndTakeTheirDefaults)
{
    const shared_t set = decoded(R"({"m": {"a": {"X": {"_E": [
        [7, 0.0], [1, 0.5, 3, 2.5], ["5", 0.5, 2], [0, "0.5", "se"], [9, 0.1], [3, 0.1],
        [0, 0.2, "se003"], [4, 0.3, 1, 1, 2, 3]]}}}})");
    const event_list_t& events = only(set, 'M', u"a").animations.at("X")->events;
    ASSERT_EQ(events.size(), 5u);
    auto at = events.begin();
    const auto* locus = dynamic_cast<const begin_locus_t*>(at->second.get());
    ASSERT_NE(locus, nullptr);
    EXPECT_EQ(locus->slot, -1);
    EXPECT_EQ(locus->parameters->duration, std::numeric_limits<double>::max());
    EXPECT_EQ(locus->parameters->colour, 0xFFFFFFFFu);
    EXPECT_EQ(locus->parameters->step_rate, 60);
    EXPECT_FALSE(locus->parameters->orientation);
    ++at;
    EXPECT_NE(dynamic_cast<const sound_t*>(at->second.get()), nullptr);
    ++at;
    ++at;
    ASSERT_NE(dynamic_cast<const callback_t*>(at->second.get()), nullptr);
    ++at;
    const auto* hide = dynamic_cast<const hide_accessory_t*>(at->second.get());
    ASSERT_NE(hide, nullptr); // A type in text counts; equal times keep their order.
    EXPECT_EQ(hide->slot, 2);
}

} // namespace
} // namespace pellmar::puppet
