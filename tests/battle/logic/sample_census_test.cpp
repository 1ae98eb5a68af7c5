// The census of the sample game: which of the battle's action types, passive kinds and asked-for
// effect rows some row of its tables uses. The sample does not reach them all yet, so each census
// holds the list of what is still unused. It fails when anything else is unused, and when a
// listed one has come into use: then its line goes, and the lists only ever shrink.

#include "battle/interface/launch/launcher.h"
#include "battle/interface/launch/singly_rows.h"
#include "battle/logic/actions/action_factory.h"
#include "corex/formats/fld.h"
#include "data/info/passive_kinds.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include <gmock/gmock.h>

namespace {

using namespace pellmar;
using info::action_type;
using info::passive;

/// What the census found of one list of the code's.
struct census_t {
    std::vector<std::int32_t> unused;
    std::size_t total = 0;
};

template <class T>
census_t take_census(const auto& known, const std::set<T>& used)
{
    census_t census{.total = std::size(known)};
    for (const T value : known)
        if (!used.contains(value))
            census.unused.push_back(static_cast<std::int32_t>(value));
    return census;
}

/// Checks the census against the list of what may still be unused, and prints the counts.
template <class T>
void expect_ratchet(const char* what, const census_t& census, const std::vector<T>& allowed)
{
    std::vector<std::int32_t> listed;
    for (const T value : allowed)
        listed.push_back(static_cast<std::int32_t>(value));
    std::ranges::sort(listed);
    std::printf("%s: %zu of %zu in use; unused:", what, census.total - census.unused.size(),
                census.total);
    for (const std::int32_t value : census.unused)
        std::printf(" %d", value);
    std::printf("\n");
    std::vector<std::int32_t> newly_unused;
    std::ranges::set_difference(census.unused, listed, std::back_inserter(newly_unused));
    std::vector<std::int32_t> now_used;
    std::ranges::set_difference(listed, census.unused, std::back_inserter(now_used));
    EXPECT_THAT(newly_unused, testing::IsEmpty()) << what << " that no row uses any more";
    EXPECT_THAT(now_used, testing::IsEmpty())
        << what << " that have come into use: take them off the list";
}

class SampleCensus : public testing::Test {
protected:
    SampleCensus() { info::reset_tables(); }
    ~SampleCensus() override { info::reset_tables(); }

private:
    support::sample_files_t sample_;
};

TEST_F(SampleCensus, ActionTypes)
{
    std::set<action_type> used;
    for (const info::skillinf_t& row : info::skill_rows())
        used.insert(row.type);
    std::vector<action_type> known = battle::logic::action_factory_types();
    std::ranges::sort(known);
    expect_ratchet("action types", take_census(known, used), std::vector<action_type>{});
}

TEST_F(SampleCensus, PassiveKinds)
{
    const fld_t<info::passiveinf_t> passives(u"btPassive");
    std::set<passive> used;
    for (const info::passiveinf_t& row : passives)
        used.insert(row.kind);
    expect_ratchet("passive kinds", take_census(info::passive_kinds, used),
                   std::vector<passive>{
                       passive::lays_traps,
                       passive::badge,
                       passive::blocks,
                       passive::mastery,
                       passive::ward,
                       passive::escapes_hold,
                       passive::hold_damage,
                       passive::guard_in_hold,
                       passive::proximity_aura,
                       passive::second_wind,
                       passive::range_growth,
                       passive::watches,
                       passive::condition_effect,
                       passive::flicks_weapon,
                       passive::skill_area,
                       passive::aura_size,
                       passive::hold_bonus,
                       passive::poison_heals,
                       passive::follows_up,
                       passive::strong_throw,
                       passive::item_strong_hit,
                       passive::far_throw,
                       passive::sees_hidden,
                       passive::reflects_physical,
                       passive::hunger_proof,
                       passive::appraises_bag,
                       passive::appraises_pickups,
                       passive::partner_skill,
                       passive::cell_filter,
                       passive::centre_objects,
                       passive::hold_motion,
                   });
}

TEST_F(SampleCensus, EffectRowsAskedForByNumber)
{
    const fld_t<Interface::singlyinf_t> singly(u"btSingly");
    std::set<std::int32_t> present;
    for (const Interface::singlyinf_t& row : singly)
        present.insert(row.id);
    expect_ratchet("btSingly rows asked for",
                   take_census(Interface::singly_row::asked_for, present),
                   std::vector<std::int32_t>{});
}

TEST_F(SampleCensus, AMomentWhoseRowIsMissingIsLoggedOnce)
{
    // A number that no table has, asked for twice.
    constexpr std::int32_t missing = 0x7FFF0101;
    support::log_capture_t log;
    EXPECT_EQ(Interface::find_singlyinf(missing), nullptr);
    EXPECT_EQ(Interface::find_singlyinf(missing), nullptr);
    EXPECT_EQ(Interface::find_singlyinf(0), nullptr);
    const auto reports = [&](std::string_view about) {
        return std::ranges::count_if(log.lines(), [&](const std::string& line) {
            return line.find(about) != std::string::npos;
        });
    };
    EXPECT_EQ(reports("btSingly has no row 2147418369"), 1) << log.text();
    // Row 0 stands for none, and is not missing.
    EXPECT_EQ(reports("btSingly has no row 0"), 0) << log.text();
}

} // namespace
