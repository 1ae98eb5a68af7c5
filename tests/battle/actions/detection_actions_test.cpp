#include "action_rig.h"

#include "battle/act/actor_suborders.h"
#include "battle/act/screen_suborders.h"
#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/detection_actions.h"
#include "corex/files/data_files.h"
#include "corex/formats/binary_writer.h"
#include "data/text/text_tables.h"
#include "support/corex/game_files.h"

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

class DetectionTest : public ActionTest {
protected:
    void set_texts(const std::vector<std::pair<std::int32_t, std::string>>& texts)
    {
        binary_writer_t writer;
        writer.begin_object();
        const auto log = writer.object(std::to_string(static_cast<int>(text_table::log)));
        for (const auto& [id, text] : texts)
            writer.put(std::to_string(id), text);
        world.files.add(u"data\\btText.dat", writer.finish());
    }

    DetectionTest()
    {
        set_texts({{7, "The whole map!"},
                   {292, "You sense <str>."},
                   {303, "%s and %s"},
                   {304, "%s, %s"},
                   {305, "%s and also %s"},
                   {306, "enemies"},
                   {307, "items"},
                   {308, "traps"},
                   {309, "stairs"},
                   {310, "gold"}});
    }

    static info::skillinf_t row(action_type type, std::uint32_t mask, std::int32_t turns,
                                std::int32_t sight = no_int_value)
    {
        info::skillinf_t r = effect_row(type);
        r.params[0] = static_cast<std::int32_t>(mask);
        r.params[1] = turns;
        r.params[2] = sight;
        return r;
    }

    template <class Suborder>
    static std::vector<const Suborder*> suborders(const act::action_t& presentation)
    {
        std::vector<const Suborder*> found;
        for (const auto& s : presentation.suborders)
            if (const auto* p = dynamic_cast<const Suborder*>(s.get()))
                found.push_back(p);
        return found;
    }

    marker_state_t& markers() { return system->general.markers; }
};

constexpr std::int32_t permanent = 0x7FFFFFFF;

TEST_F(DetectionTest, TheSentenceNamesTheKindsInItsOwnOrder)
{
    EXPECT_EQ(marker_names(0), std::nullopt);
    EXPECT_EQ(marker_names(1u << 0), std::nullopt); // the map has no name
    EXPECT_EQ(marker_names(1u << 2), u"items");
    EXPECT_EQ(marker_names((1u << 1) | (1u << 4)), u"enemies and stairs");
    // Traps drop the stairs, and keep their own place.
    EXPECT_EQ(marker_names((1u << 3) | (1u << 4) | (1u << 5)), u"traps and gold");
    EXPECT_EQ(marker_names((1u << 1) | (1u << 2) | (1u << 5)), u"enemies, items and also gold");
    EXPECT_EQ(marker_names((1u << 1) | (1u << 2) | (1u << 3) | (1u << 5)),
              u"enemies, items, traps and also gold");
}

TEST_F(DetectionTest, TheJoiningTextsAreNoFormats)
{
    // A text from the data is read for its two names and nothing else.
    EXPECT_EQ(substitute_two(u"%d %s %x %S %s %n%%", u"A", u"B", 100), u"%d A %x B %s %n%%");
    EXPECT_EQ(substitute_two(u"%ls|%ls", u"A", u"B", 100), u"A|B");
    EXPECT_EQ(substitute_two(u"no names %", u"A", u"B", 100), u"no names %");
    EXPECT_EQ(substitute_two(u"%s%s", u"abc", u"def", 4), u"abcd");

    set_texts({{303, "%s %s"}, {304, "%s%s"}, {305, "%s%s"}, {306, std::string(9000, 'e')},
               {307, std::string(9000, 'i')}, {310, "g"}});
    const auto sentence = marker_names((1u << 1) | (1u << 2) | (1u << 5));
    ASSERT_TRUE(sentence);
    EXPECT_EQ(sentence->size(), marker_sentence_limit);
}

TEST_F(DetectionTest, DetectionSetsMarkersForGoodOrForSomeTurns)
{
    const auto player = add_player({2, 2});
    use_t first(player, row(action_type::detector, 1u << 1, permanent));
    first.run();
    EXPECT_EQ(markers().by_skills, 1u << 1);
    use_t timed(player, row(action_type::detector, 1u << 2, 5));
    timed.run();
    use_t again(player, row(action_type::detector, 1u << 2, 3));
    again.run();
    ASSERT_EQ(markers().timed.size(), 2u);
    EXPECT_EQ(markers().combined, (1u << 1) | (1u << 2));
    const auto updates = suborders<act::update_marker_t>(again.presentation);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_TRUE(updates[0]->set_mode);
    EXPECT_EQ(updates[0]->mode, static_cast<std::int32_t>((1u << 1) | (1u << 2)));
    EXPECT_EQ(log_lines(again.presentation), std::vector<std::u16string>{u"You sense items."});

    // Permanent detection of what is set already only sends the mask again.
    use_t resend(player, row(action_type::detector, 1u << 1, permanent));
    resend.run();
    EXPECT_EQ(markers().by_skills, 1u << 1);
    EXPECT_EQ(suborders<act::update_marker_t>(resend.presentation).size(), 1u);
}

TEST_F(DetectionTest, JammingClearsTheBitsWhereverTheyCameFrom)
{
    const auto player = add_player({2, 2});
    markers().by_skills = (1u << 1) | (1u << 6);
    markers().timed = {{4, 1u << 2}, {2, (1u << 2) | (1u << 5)}, {3, 1u << 5}};
    use_t use(player, row(action_type::jamming, (1u << 1) | (1u << 2), 0));
    use.run();
    EXPECT_EQ(markers().by_skills, 1u << 6);
    ASSERT_EQ(markers().timed.size(), 2u);
    EXPECT_EQ(markers().timed[0].mask, 1u << 5);
    EXPECT_EQ(markers().timed[0].turns, 2);
    EXPECT_EQ(markers().combined, (1u << 5) | (1u << 6));
    EXPECT_EQ(suborders<act::update_marker_t>(use.presentation).size(), 1u);
    EXPECT_TRUE(log_lines(use.presentation).empty());
}

TEST_F(DetectionTest, DetectingTrapsBringsTheHiddenOnesToLight)
{
    const auto player = add_player({2, 2});
    const auto seen = add_trap({4, 4}, row_id::portal);
    const auto hidden = add_trap({5, 4}, row_id::portal);
    const auto hidden_too = add_trap({6, 4}, row_id::portal);
    hidden->hidden = true;
    hidden_too->hidden = true;
    use_t use(player, row(action_type::detector, 1u << 3, permanent));
    use.run();
    EXPECT_FALSE(hidden->hidden);
    EXPECT_FALSE(hidden_too->hidden);
    const auto ignitions = suborders<act::ignite_actor_t>(use.presentation);
    ASSERT_EQ(ignitions.size(), 2u);
    EXPECT_EQ(ignitions[0]->unit, hidden->serial());
    EXPECT_TRUE(ignitions[0]->on);
    EXPECT_TRUE(ignitions[0]->sound);
    EXPECT_FALSE(ignitions[1]->sound);
    EXPECT_EQ(log_lines(use.presentation), std::vector<std::u16string>{u"You sense traps."});

    use_t none(player, row(action_type::detector, 1u << 3, permanent));
    none.run();
    EXPECT_TRUE(suborders<act::ignite_actor_t>(none.presentation).empty());
    (void)seen;
}

TEST_F(DetectionTest, TheMapIsToldByItsOwnLineAndSightChangesOnce)
{
    const auto player = add_player({2, 2});
    use_t use(player, row(action_type::detector, (1u << 0) | (1u << 1), permanent, 6));
    use.run();
    EXPECT_EQ(log_lines(use.presentation), std::vector<std::u16string>{u"The whole map!"});
    EXPECT_EQ(system->general.last_sight, 6);
}

TEST_F(DetectionTest, TheAIDetectsOnlyWhatIsNotShownYet)
{
    const auto enemy = add_enemy({2, 2});
    const info::skillinf_t detect = row(action_type::detector, (1u << 1) | (1u << 2), permanent);
    markers().by_skills = 1u << 1;
    EXPECT_EQ(action_worth(*enemy, *enemy, detect), worth::useful);
    markers().by_skills = (1u << 1) | (1u << 2) | (1u << 4);
    EXPECT_EQ(action_worth(*enemy, *enemy, detect), worth::useless);
}

TEST(SampleDetection, TheSampleNamesWhatIsDetectedInBothLanguages)
{
    support::sample_files_t sample;
    struct case_t {
        std::uint32_t mask;
        std::u16string english;
        std::u16string japanese;
    };
    const case_t cases[] = {
        {1u << 3, u"traps", u"わな"},
        {(1u << 1) | (1u << 3), u"creatures and traps", u"生きものとわな"},
        {(1u << 1) | (1u << 2) | (1u << 5), u"creatures, the stairs and treasure",
         u"生きもの、階段とおたから"},
        {(1u << 4) | (1u << 6), u"curious things and landmarks", u"ふしぎな物と目じるし"},
    };
    for (const bool japanese : {false, true}) {
        set_data_language(japanese ? u"ja" : u"");
        reset_text_tables();
        for (const case_t& c : cases)
            EXPECT_EQ(marker_names(c.mask).value_or(u"(none)"), japanese ? c.japanese : c.english)
                << c.mask;
    }
    set_data_language(u"");
    reset_text_tables();
}

} // namespace
} // namespace pellmar::battle::logic::testing
