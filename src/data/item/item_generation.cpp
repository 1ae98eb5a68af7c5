#include "data/item/item_generation.h"

#include "corex/numbers.h"
#include "data/config/bt_config.h"
#include "data/info/tables.h"
#include "data/item/party_items.h"

#include <algorithm>

namespace pellmar::data {
namespace {

namespace entry = config::entry;

constexpr std::array<std::int32_t, 8> found_appends = {
    append_id::keen,  append_id::poison,    append_id::paralysis, append_id::confusion,
    append_id::sleep, append_id::blindness, append_id::silence,   append_id::slow,
};

struct config_item_t {
    double weight;
    std::int32_t id;
};

std::vector<config_item_t> read_config_items(config_item_list list)
{
    const bool carried = list == config_item_list::carried;
    const int first = carried ? entry::carried_items : entry::mutant_items;
    const int pairs = carried ? 8 : 4;

    std::vector<config_item_t> items;
    for (int at = first; at < first + 2 * pairs; at += 2) {
        if (const std::int32_t id = btconfig_int(at + 1, 0); id != 0)
            items.push_back({btconfig_float(at, 0.0f), id});
    }
    return items;
}

} // namespace

void finish_generated_item(item_t& item, xorshift64_t& engine)
{
    if (item.is_equipment() && engine.bernoulli(btconfig_double(entry::found_locked_chance, 0.0)))
        item.add_append(append_id::curse);

    apply_item_knowledge(item);
    const double at_sight = btconfig_double(entry::found_appraised_chance, 0.0);
    if (item.needs_appraisal() && engine.bernoulli(at_sight))
        item.set_appraisal(appraisal::appraised);
}

void roll_for_floor(item_t& item, const info::floorinf_t& floor,
                    const info::difficultyinf_t& difficulty, xorshift64_t& engine)
{
    if (!item.info || !item.info->is_refinable())
        return;

    const double quality = difficulty.item_quality;
    const double best = floor.level * btconfig_double(entry::found_refine_rate, 0.25) * quality;
    item.refine = engine.uniform_int(0, std::clamp(real_to_int(best), 0, refine_limit()));

    item.appends = {};
    item.set_flag(item_flag::rustproof, false);
    const double chance = btconfig_double(entry::found_append_chance, 0.05) * quality;
    for (std::size_t slot = 0; slot < item.info->append_slots(); ++slot) {
        if (engine.bernoulli(chance))
            item.add_append(found_appends[engine.uniform_int_draw(found_appends.size())]);
    }
}

item_t generate_item(const info::unitinf_t& row, xorshift64_t& engine,
                     const info::floorinf_t* floor)
{
    item_t item(row);
    item.count = std::max(row.initial_stack(), 1);
    if (floor)
        roll_for_floor(item, *floor, info::current_difficulty(), engine);
    finish_generated_item(item, engine);
    return item;
}

std::int32_t pick_config_item(config_item_list list, double fraction)
{
    const std::vector<config_item_t> items = read_config_items(list);
    double rest = 0;
    for (const config_item_t& item : items)
        rest += item.weight;
    rest *= fraction;

    for (const config_item_t& item : items) {
        if (item.weight >= rest)
            return item.id;
        rest -= item.weight;
    }
    return items.empty() ? 0 : items.back().id;
}

} // namespace pellmar::data
