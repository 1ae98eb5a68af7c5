// The census of the sample game: which of the battle's action types, passive kinds, minds and
// asked-for effect rows some row of its tables uses. The sample does not reach them all yet, so
// each census holds the list of what is still unused. It fails when anything else is unused, and when a
// listed one has come into use: then its line goes, and the lists only ever shrink.

#include "battle/interface/launch/launcher.h"
#include "battle/interface/launch/singly_rows.h"
#include "battle/logic/actions/action_factory.h"
#include "corex/formats/fld.h"
#include "data/info/ids.h"
#include "data/info/passive_kinds.h"
#include "data/info/skill_row.h"
#include "data/info/unit_row.h"
#include "data/info/tables.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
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
                   std::vector<passive>{});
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

TEST_F(SampleCensus, EveryTrapHasTheRowOfWhatPlaysWhereItSprings)
{
    // What a trap, a way out or a zone plays on whoever steps in is a row of btSingly: without
    // one, nothing shows where it springs. Rows still missing are listed by number.
    const fld_t<Interface::singlyinf_t> singly(u"btSingly");
    const auto stepped_in = [](info::unit_kind kind) {
        return kind == info::unit_kind::trap || kind == info::unit_kind::portal ||
               kind == info::unit_kind::zone;
    };
    std::set<std::int32_t> asked, present;
    for (const info::unitinf_t& row : info::unit_rows())
        if (stepped_in(row.kind) && row.trap_effect_id != 0)
            asked.insert(row.trap_effect_id);
    for (const std::int32_t id : asked)
        if (singly.find(id) != nullptr)
            present.insert(id);
    ASSERT_FALSE(asked.empty());
    expect_ratchet("btSingly rows of what traps play", take_census(asked, present),
                   std::vector<std::int32_t>{});
}

/// One habit of the minds of the computer-driven units, and whether some row of the sample's
/// gives it to a unit or a skill.
struct mind_t {
    const char* name;
    bool used;
};

TEST_F(SampleCensus, Minds)
{
    // What the enemies' and companions' minds branch on: the passive kinds that shape how a unit
    // chooses, moves and hides, the row flags of the units, and those of the skills they weigh.
    const fld_t<info::passiveinf_t> passives(u"btPassive");
    std::set<passive> kinds;
    for (const info::passiveinf_t& row : passives)
        kinds.insert(row.kind);
    const auto unit_has = [](auto flag) {
        return std::ranges::any_of(info::unit_rows(), flag);
    };
    const auto skill_has = [](auto flag) {
        return std::ranges::any_of(info::skill_rows(), flag);
    };
    // Whether a condition skill or a passive that hands conditions out gives `condition`.
    const auto granted = [&](std::int32_t condition) {
        const bool by_skill = skill_has([&](const info::skillinf_t& r) {
            return r.type == action_type::condition && r.params[0] == condition;
        });
        const bool by_passive = std::ranges::any_of(passives, [&](const info::passiveinf_t& r) {
            return r.subject == condition &&
                   (r.kind == passive::inflict || r.kind == passive::backlash ||
                    r.kind == passive::permanent_condition ||
                    r.kind == passive::parting_condition ||
                    r.kind == passive::answers_affliction);
        });
        return by_skill || by_passive;
    };
    const std::vector<mind_t> minds = {
        {"flees", kinds.contains(passive::flees)},
        {"lurks", kinds.contains(passive::lurks)},
        {"undetectable", kinds.contains(passive::undetectable)},
        {"fast", kinds.contains(passive::fast)},
        {"slow", kinds.contains(passive::slow)},
        {"blind", kinds.contains(passive::blind)},
        {"confused", kinds.contains(passive::confused)},
        {"side_step", kinds.contains(passive::side_step)},
        {"back_step", kinds.contains(passive::back_step)},
        {"stays_put", kinds.contains(passive::stays_put)},
        {"avoids_threats", kinds.contains(passive::avoids_threats)},
        {"opening_skill", kinds.contains(passive::opening_skill)},
        {"avoids_targets", kinds.contains(passive::avoids_targets)},
        {"prefers_targets", kinds.contains(passive::prefers_targets)},
        {"forgetful", kinds.contains(passive::forgetful)},
        {"skill_substitute", kinds.contains(passive::skill_substitute)},
        {"once_only", kinds.contains(passive::once_only)},
        {"sealed_by_hp", kinds.contains(passive::sealed_by_hp)},
        {"sealed_by_condition", kinds.contains(passive::sealed_by_condition)},
        {"sealed_by_chance", kinds.contains(passive::sealed_by_chance)},
        {"sealed_by_reservation", kinds.contains(passive::sealed_by_reservation)},
        {"sealed_skill", kinds.contains(passive::sealed_skill)},
        {"spares_self", kinds.contains(passive::spares_self)},
        {"spares_units", kinds.contains(passive::spares_units)},
        {"usage_bonus", kinds.contains(passive::usage_bonus)},
        {"alert_response", kinds.contains(passive::alert_response)},
        {"threat_sensitive", unit_has([](const info::unitinf_t& r) { return r.threat_sensitive; })},
        {"thorough", unit_has([](const info::unitinf_t& r) { return r.thorough; })},
        {"short_patrol", unit_has([](const info::unitinf_t& r) { return r.short_patrol; })},
        {"expands_skill_sets",
         unit_has([](const info::unitinf_t& r) { return r.expands_skill_sets; })},
        {"explosive", unit_has([](const info::unitinf_t& r) { return r.explosive; })},
        {"sets_off_explosives",
         unit_has([](const info::unitinf_t& r) { return r.sets_off_explosives; })},
        {"scenery", unit_has([](const info::unitinf_t& r) { return r.scenery; })},
        {"boss_uses_freely",
         skill_has([](const info::skillinf_t& r) { return r.boss_uses_freely; })},
        {"not_in_melee", skill_has([](const info::skillinf_t& r) { return r.not_in_melee; })},
        {"not_after_warp", skill_has([](const info::skillinf_t& r) { return r.not_after_warp; })},
        {"first_phase_only",
         skill_has([](const info::skillinf_t& r) { return r.first_phase_only; })},
        {"second_phase_only",
         skill_has([](const info::skillinf_t& r) { return r.second_phase_only; })},
        {"may_spare_self", skill_has([](const info::skillinf_t& r) { return r.may_spare_self; })},
        {"alerts", skill_has([](const info::skillinf_t& r) { return r.alerts; })},
        // A boss grows a level a turn while it holds the one, unless it holds the other too.
        {"growth", granted(condition_id::growth)},
        {"stunted", granted(condition_id::stunted)},
    };
    // What no row of the sample uses yet; a line goes when its habit comes into use.
    const std::set<std::string> allowed = {};
    std::set<std::string> unused;
    for (const mind_t& mind : minds)
        if (!mind.used)
            unused.insert(mind.name);
    std::printf("minds: %zu of %zu in use; unused:", minds.size() - unused.size(), minds.size());
    for (const std::string& name : unused)
        std::printf(" %s", name.c_str());
    std::printf("\n");
    std::vector<std::string> newly_unused;
    std::ranges::set_difference(unused, allowed, std::back_inserter(newly_unused));
    std::vector<std::string> now_used;
    std::ranges::set_difference(allowed, unused, std::back_inserter(now_used));
    EXPECT_THAT(newly_unused, testing::IsEmpty()) << "minds that no row gives any more";
    EXPECT_THAT(now_used, testing::IsEmpty())
        << "minds that have come into use: take them off the list";
}

TEST_F(SampleCensus, OnceAFightSealsAreSpentByTheirUse)
{
    // A chance seal that keeps a skill to once a fight only counts a use that a once-only row
    // of the same habit records: without that row the skill comes again and again.
    const fld_t<info::passiveinf_t> passives(u"btPassive");
    const auto recorded = [&](const info::passiveinf_t& seal) {
        return std::ranges::any_of(passives, [&](const info::passiveinf_t& row) {
            return row.kind == passive::once_only && row.owner_id == seal.owner_id &&
                   row.subject == seal.subject;
        });
    };
    std::size_t seals = 0;
    for (const info::passiveinf_t& row : passives) {
        if (row.kind != passive::sealed_by_chance || row.arg_a != 0)
            continue;
        ++seals;
        EXPECT_TRUE(recorded(row)) << "skill " << std::hex << row.subject << " of the habit "
                                   << row.owner_id << " is never spent";
    }
    EXPECT_GT(seals, 0u);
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
