#include "corex/numbers.h"
#include "data/info/tables.h"

#include <algorithm>
#include <cmath>

namespace pellmar::info {
namespace {

constexpr int weapon_class_count = 5;

namespace category {
enum : int { missile = 6, armour, accessory, food, scroll, medicine, talisman, other };
}

int category_by_id(std::int32_t id)
{
    if (id >= category_id::blade && id <= category_id::staff)
        return 1 + (id - category_id::blade);
    if (id >= category_id::food && id <= category_id::talisman)
        return category::food + (id - category_id::food);
    if (id == category_id::accessory || id == category_id::ring || id == category_id::amulet)
        return category::accessory;
    return id == category_id::missile ? category::missile : category::other;
}

} // namespace

std::optional<stat_bonus_t> unitinf_t::bonus(std::size_t k) const
{
    constexpr std::uint32_t used = 8;
    constexpr std::uint32_t is_rate = 4;
    constexpr std::uint32_t stat_mask = 3;

    const std::uint32_t descriptor = bonus_descriptors >> (4 * k);
    if ((descriptor & used) == 0)
        return std::nullopt;
    return stat_bonus_t{descriptor & stat_mask, (descriptor & is_rate) != 0, bonus_values[k]};
}

int item_category(const unitinf_t& row)
{
    switch (row.kind) {
    case unit_kind::missile: return category::missile;
    case unit_kind::weapon: {
        const int first_class = std::countr_zero(row.weapon_class);
        return first_class < weapon_class_count ? 1 + first_class : category::other;
    }
    case unit_kind::armour: return category::armour;
    case unit_kind::accessory: return category::accessory;
    default: return category_by_id(row.category_id);
    }
}

skillinf_t skillinf_t::built_in(action_type type)
{
    skillinf_t row{};
    row.type = type;
    std::ranges::fill(row.params, blank);
    row.params[0] = 0;
    std::ranges::fill(row.reals, std::numeric_limits<float>::quiet_NaN());
    row.affects_opponents = true;
    return row;
}

bool passive_kind_takes_condition(passive kind)
{
    using enum passive;
    constexpr std::array kinds = {
        inflict,  condition_resist,     hp_per_turn,      hp_share_per_turn,
        badge,    condition_mark,       cured_by_hit,     condition_speed,
        backlash, power_when_afflicted, condition_effect,
    };
    return std::ranges::find(kinds, kind) != kinds.end();
}

floor_descriptor_t floor_descriptor_t::from_word(std::int32_t word)
{
    return std::bit_cast<floor_descriptor_t>(word);
}

std::int32_t floor_descriptor_t::word() const
{
    return std::bit_cast<std::int32_t>(*this);
}

std::string_view floorinf_t::field() const
{
    return {std::begin(field_name), std::ranges::find(field_name, '\0')};
}

std::size_t stage_column(std::int32_t stage)
{
    const bool special = stage >= stage_id::first_maze && stage <= stage_id::solitude;
    return special ? 1 + static_cast<std::size_t>(stage - stage_id::first_maze) : 0;
}

std::int32_t difficultyinf_t::level_offset(std::int32_t floor_level, bool boss) const
{
    for (const level_offset_t& step : boss ? boss_levels : enemy_levels) {
        if (step.up_to_level == 0)
            break;
        if (step.up_to_level >= floor_level)
            return step.offset;
    }
    return 0;
}

std::int32_t difficultyinf_t::item_reference(std::int32_t number, std::int32_t stage) const
{
    for (const item_reference_t& step : item_references) {
        if (step.up_to_floor == 0)
            break;
        if (step.up_to_floor >= number)
            return step.offsets[stage_column(stage)];
    }
    return 0;
}

double droppedinf_t::weight_at(std::int32_t level) const
{
    for (const level_band_t& band : bands) {
        if (level < band.from_level || level > band.to_level)
            continue;
        const double span = band.to_level - band.from_level;
        const double along = span > 0 ? (level - band.from_level) / span : 0.0;
        return std::max(0.0, std::lerp(band.from_weight, band.to_weight, along) / 100.0);
    }
    return 0.0;
}

} // namespace pellmar::info

namespace pellmar::data {
namespace {

bool is_item_of(const info::skillinf_t& row, std::int32_t category)
{
    const info::unitinf_t* item = row.item_skill ? info::find_unitinf(row.id) : nullptr;
    return item && item->is_of_category(category);
}

} // namespace

cost_rule_t::cost_rule_t(const info::skillinf_t& row)
    : by_level(row.params[0] == 1), base(row.params[1]),
      ratio(std::isnan(row.reals[0]) ? 1.0f : row.reals[0])
{
}

std::int32_t cost_rule_t::compute(std::int32_t level) const
{
    const double amount = by_level ? std::ceil(static_cast<double>(base) * level * ratio) : base;
    return std::max(1, real_to_int(std::min<double>(amount, INT32_MAX)));
}

bool passive_applies_to_row(const info::skillinf_t& row, std::uint32_t barred)
{
    using namespace info::restriction;
    const auto bars = [barred](std::uint32_t bit) { return (barred & bit) != 0; };
    const bool excluded = (bars(basic_attacks) && row.basic_attack) ||
                          (bars(spells) && row.spell) || (bars(throwing) && row.thrown) ||
                          (bars(hostile_skills) && effect_entry_is_active(row)) ||
                          (bars(items) && row.type == info::action_type::item) ||
                          (bars(food) && is_item_of(row, category_id::food)) ||
                          (bars(scrolls) && is_item_of(row, category_id::scroll)) ||
                          (bars(talismans) && is_item_of(row, category_id::talisman));
    return !excluded;
}

} // namespace pellmar::data
