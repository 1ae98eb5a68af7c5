#include "battle/logic/actions/theft_actions.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/rule_suborders.h"
#include "battle/act/screen_suborders.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/log_names.h"
#include "battle/logic/player_view.h"
#include "battle/logic/world_turn.h"
#include "battle/system.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/player_unit.h"
#include "corex/random.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "data/item/item_generation.h"
#include "data/item/item_list.h"
#include "data/item/item_name.h"
#include "data/item/party_items.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"
#include "data/state/script_values.h"

#include <array>
#include <map>

namespace pellmar::battle::logic {
namespace {

/// How likely a monster takes an item of each category from the party; others it leaves.
const std::map<std::int32_t, double>& category_weights()
{
    static const std::map<std::int32_t, double> weights = {
        {0x21000020, 3.0},  {0x21000021, 3.0},  {0x21000022, 3.0},  {0x21000023, 3.0},
        {0x21000024, 3.0},  {0x21000030, 6.0},  {0x21000040, 10.0}, {0x21000050, 3.0},
        {0x21000060, 20.0}, {0x21000061, 10.0}, {0x21000062, 1.0},  {0x21000063, 10.0},
    };
    return weights;
}

/// What a worn piece weighs, whatever its category.
constexpr double worn_weight = 20.0;

/// The categories of an item that a robbed monster turns out to have; some twice as likely.
constexpr std::array<std::int32_t, 13> drop_categories = {
    0x21000020, 0x21000021, 0x21000022, 0x21000023, 0x21000024, 0x21000030, 0x21000030,
    0x21000040, 0x21000060, 0x21000061, 0x21000061, 0x21000062, 0x21000062,
};

/// A monster that has stolen flees for at least this many turns.
constexpr std::int32_t flight_turns = 10;

xorshift32_t& steal_engine()
{
    data::dungeon_state_for_change();
    return data::dungeon_stream(data::stream::steal);
}

bool steals_only_food(const unit_t& thief)
{
    return thief.row().steals_only_food;
}

bool is_food(const data::item_t& item)
{
    return item.info && item.info->category_id == food_category;
}

/// The first entry of the shuffled list whose weight reaches past a draw over the total.
template <class Entry>
std::optional<std::size_t> weighted_pick(std::vector<Entry>& entries, double total)
{
    Xorshift::shuffle(steal_engine(), entries);
    double left = Xorshift::canonical(steal_engine()) * total;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].weight > left)
            return i;
        left -= entries[i].weight;
    }
    return std::nullopt;
}

struct party_candidate_t {
    double weight = 0.0;
    std::size_t index = 0;
};

std::vector<party_candidate_t> party_candidates(const unit_t& thief, double& total)
{
    std::vector<party_candidate_t> found;
    total = 0.0;
    const data::item_list_t& items = data::party_items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const data::item_t& item = items[i];
        if (item.is_stuck() || !item.info)
            continue;
        double weight = 0.0;
        if (steals_only_food(thief)) {
            weight = is_food(item) ? 1.0 : 0.0;
        } else if (item.is_worn()) {
            weight = worn_weight;
        } else if (const auto known = category_weights().find(item.info->category_id);
                   known != category_weights().end()) {
            weight = known->second;
        }
        if (weight > 0.0) {
            found.push_back({weight, i});
            total += weight;
        }
    }
    return found;
}

/// Takes one piece of the bag's entry: a copy of it that is nobody's.
data::item_t take_one_piece(data::item_list_t& items, std::size_t index)
{
    data::item_t& entry = items[index];
    data::item_t piece = entry;
    piece.count = 1;
    piece.wearer = 0;
    if (!entry.is_equipment() && entry.count > 1) {
        --entry.count;
        return piece;
    }
    if (entry.is_worn()) {
        entry.wearer = 0;
        data::bump_revision();
    }
    items.items.erase(items.items.begin() + static_cast<std::ptrdiff_t>(index));
    return piece;
}

void flee_after_theft(unit_t& thief)
{
    if (auto* npc = thief.as<unit::npc_unit_t>()) {
        std::int32_t& turns = npc->get_ai().escape_turns;
        turns = std::max(turns, flight_turns);
    }
}

/// Whether a party thief can carry what it took from a monster.
bool fits_party(const data::item_t& item)
{
    if (item.is_worn() || !item.info || item.info->id != item.id)
        return false;
    if (item.info->is_equipment() != item.is_equipment())
        return false;
    if (!item.info->is_item() || (!item.is_equipment() && item.count < 1))
        return false;
    return data::party_items().can_add(item) == data::item_code::ok;
}

wstring_t item_line(std::int32_t text_id, const data::item_t& item)
{
    bt_text_t text = bt_text_expand(text_id);
    return data::item_display_name_count(text, item).text();
}

} // namespace

// Tests

bool can_steal(const unit_t& user, const unit_t& target)
{
    if (target.is_no_real_target() || user.is_player() || target.is_companion())
        return false;
    if (user.in_party())
        return data::party_items().has_room();
    const auto* enemy = user.as<enemy_unit_t>();
    if (!enemy)
        return false;
    return user.is_boss() || enemy->params().carried.empty();
}

bool has_loot(const unit_t& target, const info::unitinf_t& thief_row)
{
    const bool food_only = thief_row.steals_only_food;
    const auto takes = [&](const data::item_t& item) {
        return item.info && (!food_only || is_food(item));
    };
    if (target.in_party()) {
        return std::ranges::any_of(data::party_items(), [&](const data::item_t& item) {
            return takes(item) && !item.is_stuck();
        });
    }
    const auto* enemy = target.as<enemy_unit_t>();
    if (!enemy)
        return false;
    if (food_only && !enemy->get_ai().robbed)
        return true;
    return enemy->any_carried(takes);
}

std::int32_t ai_check_steal(const unit_t& user, const unit_t& target, const info::skillinf_t&,
                            std::int32_t flag)
{
    if (can_steal(user, target) && has_loot(target, user.row()))
        return 0;
    return user.is_boss() && flag == 1 ? 2 : 1;
}

worth steal_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row)
{
    return static_cast<worth>(ai_check_steal(user, target, row, row.quiet ? 1 : 0));
}

void collect_drop_candidates(std::int32_t level, std::int32_t category, info::weighted_rows_t& rows)
{
    const info::weighted_rows_t table =
        info::select_entries(info::drop_list::items, level, info::difficulty_id());
    for (const info::weighted_row_t& entry : table.entries) {
        const std::int32_t id = entry.row->id;
        const auto top = static_cast<std::uint32_t>(id) >> 24;
        if (id < 0 || top == 0x00 || top == 0x01 || top == 0x26 || top == 0x29 || top == 0x2A)
            continue;
        const info::unitinf_t& row = *entry.row;
        if (row.is_item() && row.category_id == category)
            rows.add(entry.weight, row);
    }
}

// steal_t

bool steal_t::is_hit(act::actor_state_t& target)
{
    const unit_t& unit = *target.unit;
    if (!can_steal(*user.unit, unit))
        return false;
    return roll_hit_once(unit.serial(), [&] {
        if (target.evaded || target.guarded || target.cover_code != 0)
            return false;
        return has_loot(unit, user.unit->row());
    });
}

bool steal_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    if (subject.hits < 2 || !is_hit(target))
        return false;
    if (target.unit->in_party())
        return steal_from_party(target);
    if (auto* enemy = target.unit->as<enemy_unit_t>())
        return steal_from_enemy(target, *enemy);
    return false;
}

bool steal_t::accepts(const data::item_t& item) const
{
    if (user.unit->in_party())
        return !item.is_worn() && data::party_items().can_add(item) == data::item_code::ok;
    return user.unit->as<enemy_unit_t>() != nullptr;
}

bool steal_t::steal_from_party(act::actor_state_t& target)
{
    unit_t& thief = *user.unit;
    const auto refuse = [&] {
        act::push_show_log<4>(presentation, unit_text(179, thief).text());
        return false;
    };
    if (target.unit->has_passive(info::passive::theft_guard))
        return refuse();
    double total = 0.0;
    std::vector<party_candidate_t> candidates = party_candidates(thief, total);
    if (candidates.empty())
        return refuse();
    const std::optional<std::size_t> picked = weighted_pick(candidates, total);
    if (!picked)
        return refuse();

    // The bag is kept as it was until the thief has the piece: one that it cannot take stays.
    data::item_list_t& items = data::party_items_for_change();
    const std::vector<data::item_t> before = items.items;
    const data::item_t piece = take_one_piece(items, candidates[*picked].index);
    if (!accepts(piece) || !give_stolen_item(target, piece, 92)) {
        items.items = before;
        return refuse();
    }
    if (auto* player = target.unit->as<player_unit_t>()) {
        auto aura = std::make_unique<act::change_aura_so>();
        const Interface::aura_param_t size = aura_size(*player);
        aura->unit = player->serial();
        aura->aura = 2;
        aura->aura_a = size.a;
        aura->aura_b = size.b;
        // The aura is shown as the sight step leaves it: lit stays lit unless the step puts it
        // out, and an aura that the floor does not light is off even while the passive is held.
        std::uint8_t lit = player->get_pc().aura_state > 0 ? 1 : 0;
        sees_with_passive79(*player, player->get_pc(), visibility_flag_callback(lit));
        aura->on = lit != 0;
        presentation.suborders.push_back(std::move(aura));
    }
    return true;
}

bool steal_t::give_stolen_item(act::actor_state_t& target, const data::item_t& item,
                               std::int32_t text_id)
{
    if (item.id == 0)
        return false;
    unit_t& thief = *user.unit;
    if (thief.in_party()) {
        if (item.is_worn() || data::party_items().can_add(item) != data::item_code::ok)
            return false;
        data::item_t taken = item;
        data::apply_item_knowledge(taken);
        data::party_items_for_change().add(taken);
        target.item_stolen = true;
        act::push_show_log<4>(presentation, item_line(154, taken));
        return true;
    }
    auto* enemy = thief.as<enemy_unit_t>();
    if (!enemy)
        return false;
    enemy->push_carried_front(item);
    target.item_stolen = true;
    act::push_show_log<4>(presentation, item_line(text_id, item));
    flee_after_theft(thief);
    return true;
}

data::item_t steal_t::draw_drop(bool food_only)
{
    if (!food_only && Xorshift::bernoulli(steal_engine(),
                                          btconfig_float(config::entry::steal_drop_chance, 0.1f))) {
        const auto last = static_cast<std::int32_t>(drop_categories.size()) - 1;
        const std::int32_t category = drop_categories[static_cast<std::size_t>(
            Xorshift::uniform_int(steal_engine(), 0, last))];
        info::weighted_rows_t rows;
        collect_drop_candidates(system.floor_info.level, category, rows);
        if (!rows.entries.empty()) {
            if (const auto picked = weighted_pick(rows.entries, rows.total)) {
                const info::unitinf_t& row = *rows.entries[*picked].row;
                data::item_t item(row);
                item.count = row.is_stackable_kind() ? std::max(1, row.initial_stack()) : 1;
                data::finish_generated_item(item, system.streams.item);
                return item;
            }
        }
    }
    const std::int32_t id =
        data::scan_config_thresholds(data::config_item_list::carried, system.streams.item);
    const info::unitinf_t* row = info::find_unitinf(id);
    if (!row || !row->is_item())
        return {};
    return data::item_t(*row);
}

bool steal_t::steal_from_enemy(act::actor_state_t& target, enemy_unit_t& enemy)
{
    unit_t& thief = *user.unit;
    const bool food_only = steals_only_food(thief);
    std::deque<data::item_t>& carried = enemy.params_for_change().carried;
    const auto found = std::ranges::find_if(carried, [&](const data::item_t& item) {
        return item.info && (!food_only || is_food(item));
    });
    std::optional<std::size_t> carried_at;
    data::item_t item;
    if (found != carried.end()) {
        carried_at = static_cast<std::size_t>(found - carried.begin());
        item = *found;
    } else {
        item = draw_drop(food_only);
    }
    if (item.empty())
        return false;
    enemy.get_ai().robbed = true;
    if (thief.in_party() ? !fits_party(item) : !thief.as<enemy_unit_t>())
        return false; // What the monster carried stays with it.
    if (carried_at)
        carried.erase(carried.begin() + static_cast<std::ptrdiff_t>(*carried_at));
    if (thief.in_party()) {
        data::apply_item_knowledge(item);
        data::party_items_for_change().add(item);
    } else {
        thief.as<enemy_unit_t>()->push_carried_front(item);
        flee_after_theft(thief);
    }
    target.item_stolen = true;
    act::push_show_log<4>(presentation, item_line(154, item));
    return true;
}

// Money

std::int32_t money_room(const unit_t& unit)
{
    if (unit.in_party()) {
        const std::int32_t cap = btconfig_int(config::entry::money_limit, 99999999);
        return std::max(0, cap - data::party_money());
    }
    if (const auto* enemy = unit.as<enemy_unit_t>()) {
        const auto& money = enemy->params().money;
        return money ? INT32_MAX - std::max(0, *money) : INT32_MAX;
    }
    return 0;
}

bool can_take(const unit_t& user, const unit_t& target)
{
    if (target.is_no_real_target() || user.is_player() || target.is_companion())
        return false;
    if (money_room(user) <= 0)
        return false;
    const auto* enemy = user.as<enemy_unit_t>();
    return !(enemy && enemy->params().money && *enemy->params().money > 0);
}

bool has_money(const unit_t& target, const info::skillinf_t& row)
{
    if (data::cost_rule_t(row).compute(target.level()) <= 0)
        return false;
    if (target.in_party())
        return data::party_money() > 0;
    if (const auto* enemy = target.as<enemy_unit_t>())
        return enemy->money_for(&row) > 0;
    return false;
}

std::int32_t ai_check_take(const unit_t& user, const unit_t& target, const info::skillinf_t& row)
{
    return can_take(user, target) && has_money(target, row) ? 0 : 1;
}

worth take_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row)
{
    return static_cast<worth>(ai_check_take(user, target, row));
}

bool take_t::is_hit(act::actor_state_t& target)
{
    const unit_t& unit = *target.unit;
    if (!can_take(*user.unit, unit))
        return false;
    return roll_hit_once(unit.serial(), [&] { return has_money(unit, row); });
}

bool take_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    if (subject.hits < 2 || !is_hit(target))
        return false;
    unit_t& thief = *user.unit;
    const auto refuse = [&] {
        act::push_show_log<4>(presentation, unit_text(223, thief).text());
        return false;
    };
    if (target.unit->in_party()) {
        if (target.unit->has_passive(info::passive::theft_guard))
            return refuse();
        const std::int32_t purse = data::party_money();
        const std::int32_t amount =
            std::min(data::cost_rule_t(row).compute(target.unit->level()), purse);
        if (!give_money(target, amount))
            return refuse();
        data::set_ivalue(data::ivalue::money, data::party_money() - amount);
        return true;
    }
    if (auto* enemy = target.unit->as<enemy_unit_t>()) {
        const std::int32_t taken = enemy->take_money(row, money_room(thief));
        if (!give_money(target, taken)) {
            enemy->add_money(taken); // Nobody took it: the monster keeps it.
            return refuse();
        }
        return true;
    }
    return false;
}

bool take_t::give_money(act::actor_state_t& target, std::int32_t amount)
{
    if (amount <= 0)
        return false;
    unit_t& thief = *user.unit;
    std::int32_t gain = 0;
    std::int32_t text_id = 221;
    if (thief.in_party()) {
        const std::int32_t cap = btconfig_int(config::entry::money_limit, 99999999);
        const std::int32_t old = data::party_money();
        const std::int64_t sum = std::int64_t{std::max(0, old)} + amount;
        const auto now = static_cast<std::int32_t>(std::min<std::int64_t>(sum, cap));
        gain = now - old;
        if (gain <= 0)
            return false;
        data::set_ivalue(data::ivalue::money, now);
    } else if (auto* enemy = thief.as<enemy_unit_t>()) {
        gain = enemy->add_money(amount);
        if (gain <= 0)
            return false;
        text_id = 222;
        flee_after_theft(thief);
    } else {
        return false;
    }
    target.money_taken = true;
    act::push_show_log<4>(presentation, bt_text_expand(text_id).number(gain).text());
    return true;
}

} // namespace pellmar::battle::logic
