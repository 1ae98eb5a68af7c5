// Who of the companions, and who of the enemies, acts first in a pass of the world turn.

#include "battle/logic/ai_record.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/range_projection.h"
#include "battle/logic/target_tests.h"
#include "battle/logic/world_turn.h"
#include "battle/system.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/valet_unit.h"

#include <map>

namespace pellmar::battle::logic {

namespace {

using weak_list_t = std::vector<std::weak_ptr<unit_t>>;

/// Gone units go last; two gone units are equal. Nullopt when both are there.
std::optional<bool> gone_order(const unit_ptr& a, const unit_ptr& b)
{
    if (a && b)
        return std::nullopt;
    return a && !b;
}

/// Sorts by `before`, which need not be a strict weak order: a merge sort never reads outside
/// the list, whatever the comparison answers, and keeps equals as they came.
template <class Before>
void merge_sort(std::vector<unit_ptr>& units, std::vector<unit_ptr>& buffer, std::size_t first,
                std::size_t last, Before& before)
{
    if (last - first < 2)
        return;
    const std::size_t middle = first + (last - first) / 2;
    merge_sort(units, buffer, first, middle, before);
    merge_sort(units, buffer, middle, last, before);
    std::size_t left = first;
    std::size_t right = middle;
    buffer.clear();
    while (left < middle && right < last) {
        if (before(units[right], units[left]))
            buffer.push_back(units[right++]);
        else
            buffer.push_back(units[left++]);
    }
    while (left < middle)
        buffer.push_back(units[left++]);
    std::move(buffer.begin(), buffer.end(), units.begin() + static_cast<std::ptrdiff_t>(first));
}

template <class Before>
void stable_sort_units(weak_list_t& weak, Before before)
{
    std::vector<unit_ptr> units;
    units.reserve(weak.size());
    for (const std::weak_ptr<unit_t>& unit : weak)
        units.push_back(unit.lock());
    std::vector<unit_ptr> buffer;
    buffer.reserve(units.size());
    merge_sort(units, buffer, 0, units.size(), before);
    for (std::size_t i = 0; i < units.size(); ++i)
        weak[i] = units[i];
}

std::int32_t squared_distance(horizontal_t a, horizontal_t b)
{
    const std::int32_t dx = a.x - b.x;
    const std::int32_t dz = a.z - b.z;
    return dx * dx + dz * dz;
}

/// The least squared distance from the unit to any other companion.
std::int32_t nearest_companion(const system_t& battle, const unit_t& unit)
{
    std::int32_t least = 0x7FFFFFFF;
    battle.companions.for_each([&](valet_unit_t& other) {
        if (&other != &unit)
            least = std::min(least, squared_distance(unit.position(), other.position()));
    });
    return least;
}

class valet_act_order {
public:
    explicit valet_act_order(const unit_t& commander)
        : commander_(commander), battle_(commander.system())
    {
    }

    bool operator()(const unit_ptr& a, const unit_ptr& b)
    {
        if (const std::optional<bool> gone = gone_order(a, b))
            return *gone;
        if (!a->is_companion() || !b->is_companion())
            return false;
        const bool shared_a = occupies_shared_cell(*a);
        const bool shared_b = occupies_shared_cell(*b);
        if (shared_a != shared_b)
            return shared_a;
        return key(*a) < key(*b);
    }

private:
    bool occupies_shared_cell(const unit_t& unit)
    {
        const auto found = memo_.find(unit.serial());
        if (found != memo_.end())
            return found->second;
        bool shared = unit.position() == commander_.position() && &unit != &commander_;
        if (!shared) {
            shared = battle_.companions.any([&](valet_unit_t& other) {
                return &other != &unit && other.position() == unit.position();
            });
        }
        memo_.emplace(unit.serial(), shared);
        return shared;
    }

    follow_key_t key(const unit_t& unit) const
    {
        if (unit.is_player())
            return {-1, false};
        if (unit.in_party()) {
            if (const std::optional<follow_key_t> found = battle_.companions.key_of(unit.serial()))
                return *found;
        }
        return {0x7FFFFFFF, false};
    }

    const unit_t& commander_;
    const system_t& battle_;
    std::map<serial_t, bool> memo_;
};

class enemy_act_order {
public:
    explicit enemy_act_order(const unit_t& commander)
        : commander_(commander), battle_(commander.system()),
          commander_room_(room_of(battle_, commander.position()))
    {
    }

    bool operator()(const unit_ptr& a, const unit_ptr& b)
    {
        if (const std::optional<bool> gone = gone_order(a, b))
            return *gone;
        const std::uint32_t ha = a->flags.bits & unit_flag::hostile_side;
        const std::uint32_t hb = b->flags.bits & unit_flag::hostile_side;
        const std::uint32_t first_bit = unit_flag::enemy;
        if (ha != 0 && hb != 0 && (ha & first_bit) != (hb & first_bit))
            return (ha & first_bit) != 0;
        if (a->size() != b->size())
            return a->size() < b->size();
        if (areas_adjacent(a->area(), b->area())) {
            if (const std::optional<bool> ahead = adjacent_order(*a, *b))
                return *ahead;
        }
        return distance_order(*a, *b);
    }

private:
    std::optional<bool> adjacent_order(const unit_t& a, const unit_t& b)
    {
        const std::int32_t room_a = room_of(battle_, a.position());
        const std::int32_t room_b = room_of(battle_, b.position());
        if (commander_room_ != stratum::no_room && room_a == commander_room_ &&
            room_b == commander_room_) {
            const std::int32_t ta = threat(a);
            const std::int32_t tb = threat(b);
            if (ta != 0 || tb != 0)
                return ta > tb;
            return std::nullopt;
        }
        if (room_a != stratum::no_room || room_b != stratum::no_room || a.dir != b.dir)
            return std::nullopt;
        switch (a.dir) {
        case stratum::dir::north: return a.position().z < b.position().z;
        case stratum::dir::east: return a.position().x > b.position().x;
        case stratum::dir::south: return a.position().z > b.position().z;
        case stratum::dir::west: return a.position().x < b.position().x;
        default: return std::nullopt;
        }
    }

    bool distance_order(const unit_t& a, const unit_t& b) const
    {
        if (a.size() != 1)
            return false;
        const std::int32_t da = squared_distance(a.position(), commander_.position());
        const std::int32_t db = squared_distance(b.position(), commander_.position());
        if (da != db)
            return da < db;
        return nearest_companion(battle_, a) < nearest_companion(battle_, b);
    }

    std::int32_t threat(const unit_t& unit)
    {
        const auto found = memo_.find(unit.serial());
        if (found != memo_.end())
            return found->second;
        const std::int32_t value = threatens_player(unit, commander_);
        memo_.emplace(unit.serial(), value);
        return value;
    }

    const unit_t& commander_;
    const system_t& battle_;
    std::int32_t commander_room_;
    std::map<serial_t, std::int32_t> memo_;
};

} // namespace

bool may_act_now(const unit_t& unit, bool passive_turn, const std::set<serial_t>& acted_units)
{
    if (unit.row().scenery)
        return false;
    const bool controlled = unit.is_player() || unit.is_bogey();
    if (!controlled) {
        if (const auto* npc = unit.as<npc_unit_t>()) {
            const ai_t& ai = npc->get_ai();
            if (passive_turn && (ai.acted || ai.has_moved))
                return false;
            if (ai.sits_out && unit.is_hostile())
                return false;
        }
    }
    if (!unit.is_companion() && !unit.is_bogey() && unit.logic_mark() < 0)
        return false;
    return !acted_units.contains(unit.serial());
}

bool split_extra_actors(const unit_ptr& unit, unit_list_t& second)
{
    const int kind = fast_tempo(*unit);
    if (kind < 0)
        second.push_back(unit);
    return kind > 0;
}

void sort_valets(weak_list_t& units, const unit_t& commander)
{
    stable_sort_units(units, valet_act_order(commander));
}

void sort_enemies(weak_list_t& units, const unit_t& commander)
{
    stable_sort_units(units, enemy_act_order(commander));
}

std::int32_t threatens_player(const unit_t& enemy, const unit_t& commander)
{
    if (can_target_default(enemy, commander))
        return 1;
    const offset_list_t reach = unit_reach_cells(enemy);
    const bool any = enemy.system().companions.any([&](valet_unit_t& other) {
        if (&other == &commander || !relation_ok(enemy, other, 2))
            return false;
        for (const horizontal_t cell : reach) {
            if (other.area().contains(cell))
                return true;
        }
        return false;
    });
    return any ? 1 : 0;
}

} // namespace pellmar::battle::logic
