#include "action_rig.h"

#include "battle/logic/range_document.h"
#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/action_values.h"
#include "battle/stratum/generator/rogue_map.h"
#include "battle/unit/creation.h"
#include "core/core.h"
#include "corex/formats/binary_writer.h"
#include "data/info/growth_rows.h"
#include "data/info/tables.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "data/valet/valets.h"

#include <limits>

namespace pellmar::battle::logic::testing {
namespace {

using namespace pellmar::info;

unitinf_t unit_row(std::int32_t id)
{
    unitinf_t row = support::creature_row(id);
    row.voiced = true;
    return row;
}

} // namespace

std::vector<unitinf_t> rig_units()
{
    unitinf_t hero = unit_row(row_id::hero);
    hero.kind = unit_kind::member;
    unitinf_t rock = unit_row(row_id::rock);
    rock.scenery = true;
    unitinf_t sword{.id = row_id::sword, .kind = unit_kind::weapon, .size = 1};
    unitinf_t giant = unit_row(row_id::giant);
    giant.size = 2;
    unitinf_t coat{.id = row_id::coat, .kind = unit_kind::armour, .size = 1};
    const auto stack_of = [](std::int32_t id, std::int32_t category, bool known) {
        unitinf_t row{.id = id, .category_id = category, .kind = unit_kind::consumable, .size = 1};
        row.max_stack = 9;
        row.found_stack = 1;
        row.known = known;
        return row;
    };
    unitinf_t candy = stack_of(row_id::candy, 0x21000020, true);
    candy.sweet = true;
    unitinf_t caramel = stack_of(row_id::caramel, 0x21000020, true);
    caramel.sweet = true;
    unitinf_t guest = unit_row(row_id::guest);
    guest.guest = true;
    unitinf_t food_thief = unit_row(row_id::food_thief);
    food_thief.steals_only_food = true;
    // A barrier, not a floor trap: no warp leads to it.
    unitinf_t shelter{.id = row_id::shelter, .kind = unit_kind::portal, .size = 1};
    shelter.trap = trap_kind::limited;
    unitinf_t visitor = unit_row(row_id::visitor);
    visitor.guest = true;
    const auto changer = [](std::int32_t id) {
        unitinf_t row = unit_row(id);
        row.shape_changer = true;
        return row;
    };
    return {hero,
            unit_row(row_id::slime),
            unit_row(row_id::fighter),
            unit_row(row_id::resistant),
            unit_row(row_id::immune),
            unit_row(row_id::enduring),
            rock,
            unit_row(row_id::sated),
            unit_row(row_id::hardened),
            unit_row(row_id::greedy),
            unit_row(row_id::spurns_help),
            giant,
            unit_row(row_id::poisoner),
            unit_row(row_id::clinger),
            unit_row(row_id::vengeful),
            unit_row(row_id::shell),
            food_thief,
            unit_row(row_id::guarded),
            guest,
            sword,
            coat,
            stack_of(row_id::bun, 0x21000060, true),
            stack_of(row_id::potion, 0x21000061, false),
            stack_of(row_id::firewood, 0x21000062, true),
            candy,
            caramel,
            // A floor trap, where the warps lead.
            unitinf_t{.id = row_id::portal, .kind = unit_kind::trap, .size = 1},
            shelter,
            visitor,
            changer(row_id::changer_a),
            changer(row_id::changer_b),
            changer(row_id::changer_c)};
}

namespace {

passiveinf_t mark_of(std::int32_t condition)
{
    return {.owner_id = condition, .kind = passive::condition_mark};
}

} // namespace

std::vector<passiveinf_t> rig_passives()
{
    const passiveinf_t resist{.owner_id = row_id::resistant,
                              .kind = passive::condition_resist,
                              .subject = condition_id::poison,
                              .amount = 0.6f,
                              .rate = 0.6f,
                              .extra = 0.6f};
    passiveinf_t immune = resist;
    immune.owner_id = row_id::immune;
    immune.amount = immune.rate = immune.extra = 1.0f;
    passiveinf_t curable = mark_of(condition_id::sleep);
    curable.curable = true;
    return {resist,
            resist,
            immune,
            {.owner_id = row_id::enduring, .kind = passive::endures},
            {.owner_id = row_id::sated, .kind = passive::hunger_proof},
            {.owner_id = row_id::hardened, .kind = passive::hardened},
            {.owner_id = row_id::greedy, .kind = passive::greed},
            {.owner_id = row_id::poisoner,
             .kind = passive::inflict,
             .subject = condition_id::poison,
             .amount = 1,
             .rate = 1,
             .extra = 1},
            {.owner_id = row_id::clinger, .kind = passive::hold_bonus, .subject = condition_id::focus},
            {.owner_id = row_id::vengeful,
             .kind = passive::answers_affliction,
             .subject = condition_id::haste},
            {.owner_id = row_id::spurns_help,
             .kind = passive::repair_factor,
             .subject = restriction::hostile_skills,
             .arg_a = restriction::hostile_skills,
             .amount = -1},
            mark_of(condition_id::poison),
            mark_of(condition_id::paralysis),
            curable,
            mark_of(condition_id::slow),
            mark_of(condition_id::hold),
            mark_of(condition_id::focus),
            mark_of(condition_id::attack_up),
            mark_of(condition_id::haste),
            mark_of(condition_id::frenzy),
            mark_of(condition_id::blindness),
            {.owner_id = row_id::shell, .kind = passive::reflects_physical, .amount = 1},
            {.owner_id = row_id::guarded, .kind = passive::theft_guard}};
}

namespace {

duration_range_t fixed(std::int16_t turns)
{
    return {turns, turns};
}

conditioninf_t condition_row(std::int32_t id, duration_range_t first, duration_range_t second)
{
    conditioninf_t row{.id = id};
    for (int c = 0; c < 3; ++c) {
        row.durations[0][c] = first;
        row.durations[1][c] = second;
    }
    return row;
}

std::vector<conditioninf_t> conditions()
{
    conditioninf_t poison = condition_row(condition_id::poison, fixed(3), fixed(5));
    poison.reflected_ids[0] = condition_id::poison;
    poison.marked = true;
    conditioninf_t paralysis = condition_row(condition_id::paralysis, fixed(4), fixed(4));
    paralysis.never_ticks = true;
    paralysis.other_side_turns = 3;
    conditioninf_t sleep = condition_row(condition_id::sleep, fixed(0x7FFF), {2, 0x7FFF});
    conditioninf_t focus = condition_row(condition_id::focus, fixed(6), fixed(6));
    focus.transferable = true;
    focus.copied_to_allies = true;
    conditioninf_t attack_up = condition_row(condition_id::attack_up, fixed(6), fixed(6));
    attack_up.transferable = true;
    attack_up.not_on_companions = true;
    attack_up.copied_to_opponents = true;
    conditioninf_t haste = condition_row(condition_id::haste, fixed(2), fixed(2));
    haste.other_side_turns = -1;
    haste.same_side_turns = 2;
    return {poison,
            paralysis,
            sleep,
            condition_row(condition_id::slow, fixed(2), fixed(2)),
            condition_row(condition_id::hold, fixed(9), fixed(9)),
            focus,
            attack_up,
            haste,
            condition_row(condition::empty, fixed(3), fixed(3)),
            condition_row(condition_id::frenzy, fixed(3), fixed(3)),
            condition_row(condition_id::blindness, fixed(3), fixed(3))};
}

std::vector<skillinf_t> skills()
{
    skillinf_t blow = skillinf_t::built_in(action_type::attack);
    blow.id = blow_skill;
    blow.attack = {};
    blow.attack.physical = true;
    return {blow};
}

stratum::floor_cell_t tile_of(char tile)
{
    using stratum::floor_cell_t;
    using stratum::tile_kind;
    return tile == '#' ? floor_cell_t{} : floor_cell_t{0, tile_kind::room, 1, true};
}

ROGUE::CRogueMap one_room()
{
    constexpr std::string_view picture[] = {
        "##########", //
        "#00000000#", //
        "#00000000#", //
        "#00000000#", //
        "#00000000#", //
        "#00000000#", //
        "##########", //
    };
    ROGUE::CRogueMap map;
    map.width = static_cast<std::int32_t>(picture[0].size());
    map.height = static_cast<std::int32_t>(std::size(picture));
    for (const std::string_view row : picture)
        for (const char tile : row)
            map.floor.push_back(tile_of(tile));
    map.areas.resize(1);
    return map;
}

bool applies_hit_test(action_t& action, act::actor_state_t& target, const info::skillinf_t& row)
{
    if (!row.hit_tested)
        return true;
    auto* tested = dynamic_cast<has_is_hit_t*>(&action);
    return !tested || tested->is_hit(target);
}

} // namespace

std::vector<conditioninf_t> rig_conditions()
{
    return conditions();
}

info::skillinf_t effect_row(info::action_type type)
{
    info::skillinf_t row = info::skillinf_t::built_in(type);
    row.id = 0x10000100;
    return row;
}

use_t::use_t(const unit_ptr& user_unit, const info::skillinf_t& row, std::uint8_t option_bits)
    : row(row),
      presentation(act::make_user(*user_unit, false, false, row), 0, false, nullptr, option_bits,
                   row, 0),
      user(user_unit), context(use_context_t::for_skill(this->row))
{
}

action_args_t use_t::args()
{
    return {user.unit->system(), presentation, user, affected_items, context, row,
            context.head_row()};
}

act::actor_state_t& use_t::target(const unit_ptr& unit)
{
    return *targets.emplace_back(std::make_unique<act::actor_state_t>(unit));
}

act::subject_t& use_t::subject(const unit_t& unit)
{
    return find_or_add_subject(presentation, unit);
}

std::vector<bool> use_t::run()
{
    if (!action)
        action = make_action(args());
    if (!action)
        return {};
    if (auto* before = dynamic_cast<has_global_before_compute_t*>(action.get()))
        before->before_compute(targets);
    std::vector<bool> answers;
    bool reached = false;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        act::actor_state_t& target = *targets[i];
        act::subject_t& subject = this->subject(*target.unit);
        subject.hits = applies_hit_test(*action, target, row) ? 2 : 0;
        reached = true;
        answers.push_back(action->apply_all(subject, target, targets));
    }
    if (auto* after = dynamic_cast<has_global_after_compute_t*>(action.get()))
        after->after_compute(targets,
                             reached ? use_progress::target_reached : use_progress::built);
    return answers;
}

std::vector<std::u16string> log_lines(const act::action_t& presentation)
{
    std::vector<std::u16string> lines;
    for (const auto& suborder : presentation.suborders) {
        if (const auto* line = dynamic_cast<const act::show_log_t<3>*>(suborder.get()))
            lines.emplace_back(line->text.begin(), line->text.end());
        else if (const auto* line4 = dynamic_cast<const act::show_log_t<4>*>(suborder.get()))
            lines.emplace_back(line4->text.begin(), line4->text.end());
        else if (const auto* line8 = dynamic_cast<const act::show_log_t<8>*>(suborder.get()))
            lines.emplace_back(line8->text.begin(), line8->text.end());
    }
    return lines;
}

std::vector<std::u16string> lines_of_every_moment(const act::action_t& presentation)
{
    std::vector<std::u16string> lines;
    const auto read = [&]<std::size_t... N>(const auto& order, std::index_sequence<N...>) {
        (..., [&] {
            if (const auto* line = dynamic_cast<const act::show_log_t<N>*>(order.get()))
                lines.emplace_back(line->text.begin(), line->text.end());
        }());
    };
    for (const auto& suborder : presentation.suborders)
        read(suborder, std::make_index_sequence<9>{});
    return lines;
}

std::int32_t count_lines_ending(const act::action_t& presentation, std::u16string_view ending)
{
    const std::vector<std::u16string> lines = lines_of_every_moment(presentation);
    return static_cast<std::int32_t>(std::ranges::count_if(
        lines, [&](const std::u16string& line) { return line.ends_with(ending); }));
}

void add_log_texts(support::small_world_t& world,
                   const std::vector<std::pair<std::string, std::string>>& texts)
{
    binary_writer_t writer;
    writer.begin_object();
    {
        const auto log = writer.object(std::to_string(static_cast<int>(text_table::log)));
        for (const auto& [number, text] : texts)
            writer.put(number, text);
    }
    world.files.add(u"data\\btText.dat", writer.finish());
}

ActionTest::ActionTest()
{
    // The shapes are read once a process, by whichever test first looks one up: every world of
    // the rig holds the same, so that a test finds them whatever ran before it.
    world.files.add(u"data\\btRange.dat", shared_range_document());
    world.files.add_table(u"btUnit", rig_units());
    world.files.add_table(u"btPassive", rig_passives());
    world.files.add_table(u"btCondition", conditions());
    world.files.add_table(u"btSkill", skills());
    data::set_ivalue(data::ivalue::active_player, row_id::hero);
    data::ensure_valet_record(row_id::slime);
    system = pre_shared::make<system_t>();
    system->floor.create_model(one_room);
}

ActionTest::~ActionTest()
{
    system->release_nodes();
    // A turn handed over without input asks the next step of any screen to pass without time;
    // with no frame left here to take it, the next case would lose its first step.
    core::frame_clock.skip_one_step = false;
}

player_ptr ActionTest::add_player(horizontal_t position)
{
    auto player = std::make_shared<player_unit_t>(unit::make_creation(
        *system, *find_unitinf(row_id::hero), position, stratum::dir::south, unit_flag::player));
    system->units.insert(player);
    system->set_active_player(player);
    return player;
}

valet_ptr ActionTest::add_companion(horizontal_t position)
{
    auto companion = std::make_shared<valet_unit_t>(
        unit::make_creation(*system, *find_unitinf(row_id::slime), position, stratum::dir::south,
                      unit_flag::companion),
        follow_key_t{}, 0);
    system->units.insert(companion);
    system->companions.register_unit(companion);
    return companion;
}

enemy_ptr ActionTest::add_enemy(horizontal_t position, std::int32_t row, std::int32_t level)
{
    auto enemy = std::make_shared<enemy_unit_t>(
        unit::make_creation(*system, *find_unitinf(row), position, stratum::dir::south,
                      unit_flag::enemy),
        level);
    system->units.insert(enemy);
    return enemy;
}

std::shared_ptr<ltrap_t> ActionTest::add_trap(horizontal_t position, std::int32_t row)
{
    auto trap = std::make_shared<ltrap_t>(unit::make_creation(
        *system, *find_unitinf(row), position, stratum::dir::south, 0));
    system->lowers.insert(trap);
    return trap;
}

} // namespace pellmar::battle::logic::testing
