#include "battle/logic/ai/skill_choice.h"

#include "battle/act/participants.h"
#include "battle/interface/interface.h"
#include "battle/logic/actions/action_factory.h"
#include "battle/logic/ai/fair_choice.h"
#include "battle/logic/ai/searches.h"
#include "battle/logic/ai/think.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/candidate_filters.h"
#include "battle/logic/execution_support.h"
#include "battle/logic/range_projection.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/target_tests.h"
#include "battle/logic/targeting.h"
#include "battle/logic/turn_command.h"
#include "battle/logic/use_context.h"
#include "battle/logic/warpable.h"
#include "battle/system.h"
#include "battle/unit/complete_resist.h"
#include "battle/unit/eligibility.h"
#include "battle/unit/hug.h"
#include "battle/unit/lower.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "corex/formats/tagged_value.h"
#include "data/info/drop_tables.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace pellmar::battle::logic {

namespace {

constexpr std::int32_t level_variant_id = 0x22FFFFFF;
constexpr std::int32_t plain_attack_id = 0x22000001;
constexpr std::int32_t full_health_exempt_id = 0x220000F1;
constexpr std::int32_t preview_kind = 0x220000F0;
constexpr std::int32_t no_skill = static_cast<std::int32_t>(0x80000000u);

std::int32_t word_or_none(std::int32_t word)
{
    return word == no_skill ? 0 : word;
}

bool self_centred(const info::skillinf_t& row)
{
    return row.basic_attack || row.weapon_skill;
}

std::int32_t seed_kind_of(const info::skillinf_t& row)
{
    switch (static_cast<std::uint32_t>(row.area_id)) {
    case 0:
    case 0x220000F6:
    case 0x220000F7:
    case 0x220000FD:
        return preview_kind;
    default:
        return row.area_id;
    }
}

bool plain_tie_rule(const info::skillinf_t& row)
{
    return row.area_id == 0 || static_cast<std::uint32_t>(row.area_id) == 0x220000F1u ||
           static_cast<std::uint32_t>(row.area_id) == 0x220000F2u;
}

bool side_a(const unit_t& unit)
{
    return unit.in_party();
}
bool side_b(const unit_t& unit)
{
    return unit.is_hostile();
}
bool kind_a1(const unit_t& unit)
{
    return unit.is_companion();
}
bool kind_b1(const unit_t& unit)
{
    return unit.is_boss();
}

std::size_t living_of_side(const system_t& battle, const unit_t& unit)
{
    std::uint32_t mask = 0;
    if (unit.in_party())
        mask = unit_flag::party_side;
    else if (unit.is_hostile())
        mask = unit_flag::hostile_side;
    if (mask == 0)
        return 0;
    std::size_t count = 0;
    for (const unit_ptr& other : battle.units)
        if (other && other->flags.has(mask) && other->hp() >= 1.0)
            ++count;
    return count;
}

std::pair<std::size_t, std::size_t> trap_counts(const system_t& battle)
{
    std::size_t traps = 0;
    std::size_t ignited = 0;
    for (const lower_ptr& object : battle.lowers.objects()) {
        const auto* trap = object ? object->as<unit::ltrap_t>() : nullptr;
        if (!trap || trap->row().kind != info::unit_kind::trap)
            continue;
        ++traps;
        if (!trap->hidden)
            ++ignited;
    }
    return {traps, ignited};
}

} // namespace

double indexed_parameter(const tagged_value_t& value, std::size_t index, double fallback)
{
    if (value.is_number())
        return value.get_double().value_or(fallback);
    const auto elements = value.elements();
    if (elements.empty())
        return fallback;
    if (index >= elements.size()) {
        const tagged_value_t& last = elements.back();
        return last.is_number() ? last.get_double().value_or(fallback) : fallback;
    }
    for (std::size_t i = index; i < elements.size(); ++i)
        if (elements[i].is_number())
            return elements[i].get_double().value_or(fallback);
    return fallback;
}

std::int32_t ai_usage_gate(npc_unit_t& unit, const unit_t* /*target*/,
                           const info::skillinf_t& row, std::int32_t decision)
{
    if (decision != 0)
        return decision == 1 ? 0 : 1;
    const std::int32_t skill = row.params[0] != 0 && row.params[0] != no_skill ? row.params[0]
                                                                              : row.id;
    const tagged_value_t& rates = info::skill_parameter_object(skill)["usage-rate"];
    if (!rates.is_object())
        return 0;
    ai_t& ai = unit.get_ai();
    const xorshift64_t copy = ai.order_stream;
    ai.order_stream.next();
    const auto roll = [&](double p) {
        xorshift64_t fresh = copy;
        return fresh.bernoulli(p);
    };

    const double life = indexed_parameter(rates["life"], 0, 0.0);
    if (life > 0) {
        const double max = unit.max_hp();
        const double hp = unit.hp() < 1.0 ? 0.0 : std::min(unit.hp(), max);
        if (hp / std::max(max, 1.0) >= life)
            return 1;
    }
    system_t& battle = unit.system();
    std::size_t distance = 0;
    if (const player_ptr player = battle.active_player())
        distance = static_cast<std::size_t>(
            std::max(0, area_distance(player->area(),
                                      unit.area())));
    const double d = indexed_parameter(rates["distance"], distance, 1.0);
    const tagged_value_t& friendly = rates["friendly-unit"];
    if (!friendly.is_empty()) {
        const double f = indexed_parameter(friendly, living_of_side(battle, unit), 0.0);
        if (f > 0 && roll(f * d))
            return 0;
    }
    const tagged_value_t& trap = rates["trap"];
    const tagged_value_t& ignited = rates["ignited-trap"];
    std::pair<std::size_t, std::size_t> counts{0, 0};
    if (!trap.is_empty() || !ignited.is_empty())
        counts = trap_counts(battle);
    if (!trap.is_empty()) {
        const double t = indexed_parameter(trap, counts.first, 0.0);
        if (t > 0 && !roll(t * d))
            return 0;
    }
    const double g = ignited.is_empty() ? 0.0 : indexed_parameter(ignited, counts.second, 0.0);
    if (g <= 0)
        return 1;
    return roll(g * d) ? 0 : 1;
}

void sort_by_target_count(std::vector<direction_option_t>& options)
{
    std::ranges::stable_sort(options, [](const direction_option_t& a, const direction_option_t& b) {
        return a.units.size() > b.units.size();
    });
}

std::uint32_t kin_class(const unit_t& unit)
{
    auto id = static_cast<std::uint32_t>(unit.info_id());
    if (id > 299)
        id -= 200;
    return id / 10;
}

namespace {

/// One skill that the evaluation still considers.
struct candidate_t {
    info::skill_entry_t entry{};
    const info::skillinf_t* row = nullptr;
};

using rating_cache_t = std::map<std::pair<const info::skillinf_t*, const unit_t*>, int>;
enum rating : int { useful = 0, veto = 1, neutral = 2, not_applicable = 3 };

/// A unit facing `dir` for as long as it is held, and back afterwards.
class facing_guard_t {
public:
    facing_guard_t(unit_t& unit, stratum::dir_t dir) : unit_(unit), old_(unit.dir) { unit.dir = dir; }
    ~facing_guard_t() { unit_.dir = old_; }
    facing_guard_t(const facing_guard_t&) = delete;
    facing_guard_t& operator=(const facing_guard_t&) = delete;

private:
    unit_t& unit_;
    stratum::dir_t old_;
};

stratum::dir_t dir_towards(const unit_t& from, const unit_t& to)
{
    const stratum::grid_point_t a = stratum::rect_center(from.area());
    const stratum::grid_point_t b = stratum::rect_center(to.area());
    const stratum::grid_point_t v{b.x - a.x, b.z - a.z};
    if (v.x == 0 && v.z == 0)
        return from.dir;
    return stratum::vector_to_dir(v);
}

class evaluation_t {
public:
    evaluation_t(npc_unit_t& unit, const unit_ptr& focus, std::int32_t phase, warpable_t& warp,
                 bool blind, reserved_position_guard* guard, std::int32_t evaluation_mode,
                 std::int32_t forced_dir, bool fresh, bool clear_remembered,
                 bool track_remembered, order_list_t& orders, turn_command_t& command)
        : unit_(unit), ai_(unit.get_ai()), battle_(unit.system()), focus_(focus), phase_(phase),
          warp_(warp), blind_(blind), guard_(guard), mode_(evaluation_mode),
          forced_dir_(forced_dir), fresh_(fresh), clear_remembered_(clear_remembered),
          track_remembered_(track_remembered), orders_(orders), command_(command)
    {
        explicit_ = forced_dir != -1;
        fixed_ = blind || explicit_;
        b26_ = unit.has_passive(info::passive::confused);
    }

    std::int32_t run()
    {
        if (warp_.found() && !warp_.can_follow(unit_))
            return 0;
        std::shared_ptr<warping_t> warping = warp_.take_warping();
        if (!build_list())
            return 0;
        for (;;) {
            auto picked = pick();
            if (picked == list_.end())
                return 0;
            const std::int32_t result = try_skill(picked, warping);
            if (result != 0)
                return result;
        }
    }

private:
    // A. The list

    bool build_list()
    {
        for (const info::learned_skill_t& learned : unit_.usable_skills().skills) {
            candidate_t candidate{learned.entry, nullptr};
            candidate.row = info::find_skillinf(candidate.entry.skill_id);
            if (candidate.row)
                list_.push_back(candidate);
        }
        reach_ = unit_.usable_skills().reach;
        if (warp_.found())
            keep_warp_skills();
        if (blind_ || (explicit_ && fresh_))
            std::erase_if(list_, [](const candidate_t& c) { return !self_centred(*c.row); });
        substitute_skills();
        opening_pick();
        once_only();
        sealed_skills();
        if (phase_ != 0)
            std::erase_if(list_, [this](const candidate_t& c) {
                return (c.row->first_phase_only && phase_ != 1) ||
                       (c.row->second_phase_only && phase_ != 2);
            });
        if (kind_a1(unit_) && focus_remembers_targets())
            std::erase_if(list_, [](const candidate_t& c) { return has_attack_row(*c.row); });
        if (!reach_check())
            return false;
        if (!visibility_check())
            return false;
        order_copy_ = ai_.order_stream;
        usage_copy_ = ai_.usage_stream;
        expand_selector();
        order_list();
        forget_last();
        directions();
        return true;
    }

    bool focus_remembers_targets() const
    {
        const auto* player = focus_ ? focus_->as<player_unit_t>() : nullptr;
        return player && !player->get_pc().remembered_targets.empty();
    }

    static bool has_attack_row(const info::skillinf_t& head)
    {
        for (const info::skillinf_t* row : skill_effect_rows(head))
            if (row->type == info::action_type::attack)
                return true;
        return false;
    }

    void keep_warp_skills()
    {
        std::erase_if(list_, [](const candidate_t& c) {
            return !c.row->affects_opponents || c.row->not_after_warp;
        });
    }

    void substitute_skills()
    {
        std::vector<candidate_t> added;
        for (const info::passiveinf_t* record : unit_.passives(info::passive::skill_substitute)) {
            const auto k = static_cast<std::int32_t>(std::trunc(record->rate + 0.1f));
            bool applies = false;
            if (k == 0) {
                applies = true;
            } else if (k == 1) {
                applies = (record->subject & 0xFF) == static_cast<std::int32_t>(battle_.floor_info.descriptor.kind);
            } else if (k == 2 || k == 3) {
                bool living = false;
                for (const unit_ptr& other : battle_.units)
                    if (other && other->base_id() == record->subject && other->hp() >= 1.0)
                        living = true;
                applies = (k == 2) == living;
            }
            if (!applies)
                continue;
            const std::int32_t a = word_or_none(record->arg_a);
            const std::int32_t b = word_or_none(record->arg_b);
            if (a != 0)
                std::erase_if(list_, [a](const candidate_t& c) { return c.entry.skill_id == a; });
            if (b == 0)
                continue;
            candidate_t entry{};
            entry.entry.skill_id = b;
            entry.entry.from_level = static_cast<std::int16_t>(record->arg_c & 0xFFFF);
            entry.entry.until = static_cast<std::int16_t>(
                (static_cast<std::uint32_t>(record->arg_c) >> 16) & 0xFFFF);
            entry.entry.rate = record->amount;
            entry.row = info::find_skillinf(b);
            if (entry.row)
                added.push_back(entry);
        }
        list_.insert(list_.end(), added.begin(), added.end());
    }

    void opening_pick()
    {
        if (battle_.turn.round > 1 || !unit_.has_passive(info::passive::opening_skill))
            return;
        // One copy for all the records: each trial takes the next numbers.
        xorshift64_t copy = ai_.usage_stream;
        for (const info::passiveinf_t* record : unit_.passives(info::passive::opening_skill)) {
            const auto found = std::ranges::find_if(list_, [&](const candidate_t& c) {
                return c.entry.skill_id == record->subject;
            });
            if (found == list_.end())
                continue;
            if (copy.bernoulli(record->amount)) {
                opening_ = record->subject;
                return;
            }
        }
    }

    void once_only()
    {
        if (!kind_b1(unit_) || !unit_.has_passive(info::passive::once_only))
            return;
        ai_.once_only_armed = true;
        std::set<std::int32_t> ids;
        for (const info::passiveinf_t* record : unit_.passives(info::passive::once_only))
            ids.insert(record->subject);
        std::erase_if(list_, [&](const candidate_t& c) {
            return ids.contains(c.entry.skill_id) && ai_.once_only_used.contains(c.entry.skill_id);
        });
    }

    void sealed_skills()
    {
        skill_candidates_t rows;
        for (std::size_t i = 0; i < list_.size(); ++i)
            rows.push_back({list_[i].row, static_cast<std::uint32_t>(i), 0});
        filter_sealed_skills(unit_, rows);
        std::vector<candidate_t> kept;
        for (const skill_candidate_t& row : rows)
            kept.push_back(list_[row.value]);
        list_ = std::move(kept);
    }

    /// Whether a companion of the registry passes `test`.
    template <class Test>
    bool any_companion(Test&& test) const
    {
        bool found = false;
        battle_.companions.for_each([&](valet_unit_t& companion) {
            found = found || test(companion);
        });
        return found;
    }

    bool within_reach(const unit_t& other) const
    {
        return partner_area_within(unit_, other, reach_, false);
    }

    bool reach_check()
    {
        if (unit_.row().explosive || reach_ == 0x7FFFFFFF || opening_ != 0)
            return true;
        if (side_b(unit_)) {
            if (focus_ && !focus_->is_concealed() && within_reach(*focus_))
                return true;
            if (any_companion([&](const unit_t& other) {
                    return !other.is_concealed() && within_reach(other);
                }))
                return true;
            if (kind_b1(unit_)) {
                std::erase_if(list_, [](const candidate_t& c) { return !c.row->boss_uses_freely; });
                return !list_.empty();
            }
            return false;
        }
        if (warp_.found() || !kind_a1(unit_))
            return true;
        for (const unit_ptr& other : battle_.units)
            if (other && side_b(*other) && other->hp() >= 1.0 && !other->is_no_real_target() &&
                (fixed_ || !other->is_concealed()) && within_reach(*other))
                return true;
        return false;
    }

    bool sees(const unit_t& other) const
    {
        const std::int32_t room = room_of(battle_, unit_.position());
        return !other.is_concealed() && in_room_or_range(unit_, other, room, unit_.sight());
    }

    bool visibility_check()
    {
        if (!side_b(unit_) || kind_b1(unit_) || unit_.row().explosive || opening_ != 0)
            return true;
        const unit::attack_band_t band = unit_.attack_band();
        const bool other_skill = std::ranges::any_of(list_, [&](const candidate_t& c) {
            const std::int32_t base = c.row->range_id == level_variant_id && band.row
                                          ? band.row->range_id
                                          : c.row->range_id;
            return base != plain_attack_id;
        });
        if (!other_skill)
            return true;
        if (const player_ptr player = battle_.active_player())
            if (sees(*player))
                return true;
        return any_companion([&](const unit_t& other) { return sees(other); });
    }

    void expand_selector()
    {
        if (unit_.row().expands_skill_sets) {
            const auto found = std::ranges::find_if(list_, [](const candidate_t& c) {
                return c.row->type == info::action_type::skill_set;
            });
            if (found != list_.end()) {
                const candidate_t parent = *found;
                list_.erase(found);
                for (int i = 0; i < 4; ++i) {
                    const std::int32_t id = word_or_none(parent.row->params[i]);
                    if (id == 0)
                        continue;
                    candidate_t sub = parent;
                    sub.entry.skill_id = id;
                    const float factor = parent.row->reals[i];
                    if (!std::isnan(factor))
                        sub.entry.rate = parent.entry.rate * factor;
                    sub.row = info::find_skillinf(id);
                    if (sub.row)
                        list_.push_back(sub);
                }
                if (warp_.found())
                    keep_warp_skills();
            }
        }
        const std::uint32_t rule = list_order_rule(order_copy_);
        if (rule == 2)
            reverse_candidates(list_);
        else if (rule != 0)
            shuffle_with_stream(list_, order_copy_);
    }

    void order_list()
    {
        if (unit_.has_passive(info::passive::forgetful)) {
            std::ranges::stable_partition(list_, [](const candidate_t& c) { return !c.row->basic_attack; });
            forget_roll_ = true;
        }
        if (kind_b1(unit_)) {
            const auto qualifies = [](const candidate_t& c) {
                return c.entry.rate >= 100.0f && !c.row->basic_attack;
            };
            std::size_t front = 0;
            std::size_t back = list_.size();
            for (;;) {
                while (front < back && qualifies(list_[front]))
                    ++front;
                while (back > front && !qualifies(list_[back - 1]))
                    --back;
                if (front + 1 >= back)
                    break;
                std::swap(list_[front], list_[back - 1]);
            }
            forget_roll_ = false;
        }
        if (mode_ != 2)
            std::erase_if(list_, [](const candidate_t& c) {
                return c.entry.rate <= 0.0f && !c.row->basic_attack;
            });
    }

    void forget_last()
    {
        if (static_cast<std::int32_t>(list_.size()) < mode_ || ai_.last_skill_id == 0)
            return;
        const std::int32_t last = ai_.last_skill_id;
        std::erase_if(list_, [last](const candidate_t& c) { return c.entry.skill_id == last; });
        if (forget_roll_ && order_copy_.bernoulli(0.2))
            ai_.last_skill_id = 0;
    }

    void directions()
    {
        if (warp_.found()) {
            dirs_ = {warp_.to.dir};
        } else if (explicit_) {
            dirs_ = {forced_dir_};
        } else if (blind_) {
            dirs_ = {unit_.dir};
        } else {
            dirs_ = {0, 1, 2, 3, 4, 5, 6, 7};
            shuffle_with_stream(dirs_, order_copy_);
            if (side_a(unit_)) {
                const auto at = std::ranges::find(dirs_, unit_.dir);
                if (at != dirs_.end())
                    std::swap(*at, dirs_.front());
            } else {
                face_first_ = !b26_;
            }
        }
    }

    // B. The pick

    std::vector<candidate_t>::iterator first_where(auto&& test)
    {
        return std::ranges::find_if(list_, test);
    }

    std::vector<candidate_t>::iterator pick()
    {
        for (;;) {
            auto picked = list_.end();
            if (kind_b1(unit_))
                picked = first_where([](const candidate_t& c) { return c.row->boss_uses_freely; });
            if (picked == list_.end()) {
                if (fixed_) {
                    picked = first_where([](const candidate_t& c) {
                        return c.row->affects_opponents && !self_centred(*c.row) &&
                               c.row->type == info::action_type::attack;
                    });
                } else {
                    picked = first_where([](const candidate_t& c) {
                        return c.row->affects_allies && !self_centred(*c.row);
                    });
                    if (picked == list_.end())
                        picked = first_where([](const candidate_t& c) {
                            return c.row->affects_opponents && !self_centred(*c.row);
                        });
                }
            }
            if (picked != list_.end() && picked->entry.skill_id != opening_ &&
                !(kind_b1(unit_) && picked->row->boss_uses_freely)) {
                if (!usage_roll(*picked)) {
                    list_.erase(picked);
                    continue;
                }
            }
            if (picked != list_.end() && !fixed_ && picked->row->not_in_melee &&
                opponent_in_reach())
                picked = list_.end();
            if (picked == list_.end()) {
                picked = first_where([](const candidate_t& c) {
                    return c.row->affects_opponents && self_centred(*c.row);
                });
                if (picked == list_.end()) {
                    list_.clear();
                    return list_.end();
                }
            }
            return picked;
        }
    }

    /// Whether an opponent stands where the unit's own blows reach, whichever way it faces.
    bool opponent_in_reach()
    {
        const info::skillinf_t* band = unit_.attack_band().row;
        const unit_ptr found = find_unit_matching(unit_, relation::true_opponents,
                                                  band && band->widen, unit_reach_cells(unit_),
                                                  {}, false);
        return found && (unit_.sight().blind || sees(*found));
    }

    bool usage_roll(const candidate_t& candidate)
    {
        const info::skillinf_t& row = *candidate.row;
        double p = candidate.entry.rate / 100.0;
        for (const auto& [record, count] : unit_.collect_passives(info::passive::usage_bonus))
            if (record->subject == candidate.entry.skill_id)
                p += static_cast<float>(static_cast<float>(count) * record->amount);
        if (kind_b1(unit_) && battle_.turn.round <= 2 && slow_tempo(unit_) != 0 && ai_.resting != 0)
            p = std::min(p + 0.25, std::max(0.75, p));
        // The one that clings to another (whom that other carries) holds it.
        if (unit_.hold() == unit::hold_state::carried && row.favoured_in_hold)
            p *= 2;
        if (unit_.has_passive(info::passive::forgetful) && !self_centred(row))
            p = forgetful_scale(row, p);
        if (kind_b1(unit_) && p > 0 && p < 1) {
            if (!ai_.choice_memory)
                fair_choice_memory_t::assign(ai_.choice_memory,
                                             fair_choice_memory_t::make(effect_generation()));
            return fair_choice(*ai_.choice_memory, usage_copy_, {{p, 1}, {1 - p, 0}}, 0,
                               effect_generation()) == 1;
        }
        return usage_copy_.bernoulli(p);
    }

    std::int32_t effect_generation() const
    {
        return battle_.facade().live_effect_count(24);
    }

    double forgetful_scale(const info::skillinf_t& head, double p) const
    {
        bool x = false;
        bool y = false;
        for (const info::skillinf_t* row : skill_effect_rows(head)) {
            if (row->type == info::action_type::attack) {
                if ((row->params[0] & 2) == 0)
                    x = true;
                else
                    y = true;
            } else if (row->type == info::action_type::repair) {
                if (row->params[2] == 2)
                    x = true;
                else if (row->params[2] == 4)
                    y = true;
            }
            if (x && y)
                break;
        }
        std::uint32_t pct = 100;
        bool first = true;
        for (const info::passiveinf_t* record : unit_.passives(info::passive::forgetful)) {
            if (record->subject != 0 && !unit_.has_condition(record->subject))
                continue;
            // A skill that deals both kinds of blow takes the larger of their shares.
            const auto share = [](std::int32_t word) { return static_cast<std::uint32_t>(word); };
            std::uint32_t value = x || y ? 0 : share(record->arg_c);
            if (x)
                value = share(record->arg_a);
            if (y)
                value = std::max(value, share(record->arg_b));
            pct = first ? value : std::max(pct, value);
            first = false;
        }
        return pct * p / 100.0;
    }

    // C to I. One skill

    std::int32_t try_skill(std::vector<candidate_t>::iterator picked,
                           const std::shared_ptr<warping_t>& warping)
    {
        const candidate_t candidate = *picked;
        const info::skillinf_t& row = *candidate.row;
        const auto drop = [&] {
            const auto at = std::ranges::find_if(list_, [&](const candidate_t& c) {
                return c.entry.skill_id == candidate.entry.skill_id;
            });
            if (at != list_.end())
                list_.erase(at);
            return 0;
        };
        if (!unit_.row().explosive && !(kind_b1(unit_) && row.boss_uses_freely)) {
            if (!warp_.allows(unit_, row) || !can_act_with(unit_, row) ||
                (fixed_ && row.type != info::action_type::attack))
                return drop();
        }
        token_t reveal;
        hidden_ally_ = row.affects_allies && unit_.is_hidden();
        if (hidden_ally_)
            reveal = unit_.reveal_token();
        rows_ = skill_effect_rows(row);
        nearest_.reset();
        resisted_.clear();
        gate_active_ = false;
        flag121_ = !b26_ && !unit_.sight().blind &&
                   unit_.has_passive(info::passive::spares_units);
        flag116_ = has_record(info::passive::avoids_targets, candidate.entry.skill_id);
        flag130_ = has_record(info::passive::prefers_targets, candidate.entry.skill_id);
        unit_ptr forced;
        if (!b26_ && self_centred(row)) {
            const unit_ptr partner = hug_partner(unit_);
            if (partner && valid_target(*partner, row) &&
                ((side_a(unit_) && side_b(*partner)) || (side_b(unit_) && side_a(*partner))))
                forced = partner;
        }
        stratum::dir_t dir = unit_.dir;
        unit_ptr main_target;
        rating_cache_t cache;
        if (fixed_) {
            if (forced)
                return drop();
            dir = explicit_ ? forced_dir_ : unit_.dir;
        } else {
            const auto chosen = option_stage(row, forced, cache);
            if (chosen) {
                dir = chosen->first;
                main_target = chosen->second;
            } else if (!goes_off_alone()) {
                return drop();
            }
        }
        return execute(candidate, dir, main_target, forced, warping, drop);
    }

    /// An explosive that has been set off uses its skill where it stands, with nobody to aim
    /// at. Mend: dropping the skill for want of an option would leave it set off for good, at
    /// 1 HP on its cell, where no blow is dealt to it any more: a unit that never leaves the
    /// floor. Marking the skill usable without targets does not help, for the only unit of its
    /// own cell is itself, and a group of that one unit fails the occupant check.
    bool goes_off_alone() const { return unit_.row().explosive && ai_.knocked_out != 0; }

    bool has_record(info::passive kind, std::int32_t skill) const
    {
        for (const info::passiveinf_t* record : unit_.passives(kind))
            if (record->arg_a == skill)
                return true;
        return false;
    }

    /// The validity part of the target test.
    bool valid_target(const unit_t& target, const info::skillinf_t& row) const
    {
        if (row.ignores_companions && kind_a1(target))
            return false;
        if (!b26_) {
            if (kind_a1(unit_)) {
                if ((row.spares_focus && target.is_player()) ||
                    (!warp_.found() && target.is_no_real_target()))
                    return false;
            } else if (target.is_no_real_target()) {
                return false;
            }
        }
        return !(flag121_ && spared(row, target));
    }

    /// Whether a passive of the unit spares `target` from the skill.
    bool spared(const info::skillinf_t& row, const unit_t& target) const
    {
        const auto word = [](std::int32_t w) { return w == no_skill ? 0 : w; };
        const auto real = [](float f) { return std::isnan(f) ? 0 : static_cast<std::int32_t>(f); };
        for (const info::passiveinf_t* record : unit_.passives(info::passive::spares_units)) {
            if (record->subject != row.skill_id())
                continue;
            const std::int32_t ids[] = {word(record->arg_a), word(record->arg_b),
                                        word(record->arg_c), real(record->amount),
                                        real(record->rate),  real(record->extra)};
            if (std::ranges::find(ids, target.info_id()) != std::end(ids))
                return true;
        }
        return false;
    }

    bool target_test(const unit_t& target, const info::skillinf_t& row) const
    {
        if (!valid_target(target, row))
            return false;
        const unit::sight_t sight = unit_.sight();
        if (sight.blind)
            return true;
        return in_room_or_range(unit_, target, room_of(battle_, unit_.position()), sight);
    }

    // The option stage

    using choice_t = std::optional<std::pair<stratum::dir_t, unit_ptr>>;

    /// Whether a unit left out of the groups takes its cells from each of them, or only from
    /// those that held it.
    enum class cells_from { every_group, holding_groups };

    static void remove_unit(target_set_t& set, const unit_t& gone, cells_from where)
    {
        for (target_group_t& group : set.groups) {
            const auto before = group.units.size();
            std::erase_if(group.units, [&](const unit_ptr& u) { return u.get() == &gone; });
            if (where == cells_from::every_group || before != group.units.size())
                std::erase_if(group.cells, [&](horizontal_t cell) { return gone.area().contains(cell); });
        }
    }

    template <class Test>
    static void remove_units_if(target_set_t& set, Test&& test)
    {
        for (target_group_t& group : set.groups) {
            std::vector<const unit_t*> gone;
            for (const unit_ptr& u : group.units)
                if (u && test(*u))
                    gone.push_back(u.get());
            for (const unit_t* u : gone) {
                std::erase_if(group.units, [u](const unit_ptr& x) { return x.get() == u; });
                std::erase_if(group.cells, [u](horizontal_t cell) { return u->area().contains(cell); });
            }
        }
    }

    void filter_preview(target_set_t& set, const info::skillinf_t& row)
    {
        if (set.nearest_first) {
            for (target_group_t& group : set.groups) {
                if (group.units.size() < 2)
                    continue;
                std::int32_t best = std::numeric_limits<std::int32_t>::max();
                for (const unit_ptr& u : group.units)
                    best = std::min(best, area_distance(unit_.area(), u->area()));
                std::vector<const unit_t*> gone;
                for (const unit_ptr& u : group.units)
                    if (area_distance(unit_.area(), u->area()) > best)
                        gone.push_back(u.get());
                for (const unit_t* u : gone) {
                    std::erase_if(group.units, [u](const unit_ptr& x) { return x.get() == u; });
                    std::erase_if(group.cells, [u](horizontal_t c) { return u->area().contains(c); });
                }
            }
        }
        // A companion's skill that spares the focus leaves it out; no other skill does.
        if (kind_a1(unit_) && row.spares_focus && focus_)
            remove_unit(set, *focus_, cells_from::every_group);
        if (flag121_)
            remove_units_if(set, [&](const unit_t& u) { return spared(row, u); });
        if (row.spares_self) {
            const bool other = std::ranges::any_of(set.groups, [&](const target_group_t& g) {
                return std::ranges::any_of(g.units, [&](const unit_ptr& u) { return u.get() != &unit_; });
            });
            if (other)
                remove_unit(set, unit_, cells_from::every_group);
        } else if (row.may_spare_self) {
            std::optional<float> v;
            for (const info::passiveinf_t* record : unit_.passives(info::passive::spares_self))
                if (record->subject == row.id)
                    v = v ? std::min(*v, record->amount) : record->amount;
            if (v && order_copy_.bernoulli(*v))
                remove_unit(set, unit_, cells_from::holding_groups);
        }
        if (row.needs_free_hands) {
            for (target_group_t& group : set.groups) {
                const bool free = std::ranges::any_of(group.units, [](const unit_ptr& u) {
                    return u->hold() == unit::hold_state::free;
                });
                if (!free) {
                    group.units.clear();
                    group.cells.clear();
                }
            }
        }
        if (!unit_.row().explosive && row.affects_allies &&
            static_cast<std::uint32_t>(row.range_id) != static_cast<std::uint32_t>(full_health_exempt_id) &&
            !fixed_ && !b26_ && heals_hp(row))
            remove_units_if(set, [](const unit_t& u) { return u.hp() >= u.max_hp(); });
        if (!unit_.row().explosive && row.affects_opponents && !row.basic_attack && !fixed_ &&
            !b26_)
            complete_resist_filter(set, row);
        if (flag116_)
            remove_units_if(set, [&](const unit_t& u) { return passive_match(info::passive::avoids_targets, row, u); });
        if (flag130_)
            remove_units_if(set, [&](const unit_t& u) { return !passive_match(info::passive::prefers_targets, row, u); });
        std::erase_if(set.groups, [&](const target_group_t& group) {
            if (group.units.empty())
                return false;
            if (group.units.size() == 1)
                return !target_test(*group.units.front(), row);
            bool pass = false;
            bool fail = false;
            for (const unit_ptr& u : group.units) {
                const bool on = std::ranges::any_of(group.cells, [&](horizontal_t c) { return u->area().contains(c); });
                if (!on)
                    continue;
                (target_test(*u, row) ? pass : fail) = true;
            }
            return fail && !pass;
        });
    }

    /// Leaves out the units that resist every condition of the skill altogether.
    void complete_resist_filter(target_set_t& set, const info::skillinf_t& row)
    {
        const auto group = unit_.complete_resist_passives();
        if (!group)
            return;
        std::set<std::int32_t> ids;
        if (row.type == info::action_type::condition)
            for (const info::skillinf_t* effect : rows_)
                if (effect->hit_tested)
                    ids.insert(effect->params[0]);
        remove_units_if(set, [&](const unit_t& u) {
            const std::pair key{u.info_id(), u.flags.unit_class()};
            if (const auto found = resisted_.find(key); found != resisted_.end())
                return found->second;
            bool gone = false;
            if (const unit::complete_resists_t* entry = group->get(u.info_id()))
                gone = std::ranges::none_of(entry->conditions[static_cast<std::size_t>(key.second)],
                                            [&](const info::passiveinf_t* p) { return ids.contains(p->subject); });
            resisted_.emplace(key, gone);
            return gone;
        });
    }

    bool heals_hp(const info::skillinf_t&) const
    {
        return std::ranges::any_of(rows_, [](const info::skillinf_t* r) {
            return r->type == info::action_type::repair && r->params[1] == 23 && r->hit_tested;
        });
    }

    bool passive_match(info::passive kind, const info::skillinf_t& row, const unit_t& target) const
    {
        for (const info::passiveinf_t* record : unit_.passives(kind)) {
            if (record->arg_a != row.id)
                continue;
            const bool held = target.has_condition(record->subject);
            if ((held && record->arg_b != 0) || (!held && record->arg_b == 0))
                return true;
        }
        return false;
    }

    choice_t option_stage(const info::skillinf_t& row, const unit_ptr& forced, rating_cache_t& cache)
    {
        std::vector<direction_option_t> options;
        bool independent = false;
        if (forced) {
            options.push_back({dir_towards(unit_, *forced), 0, {forced}});
        } else {
            const rand_seed_t seed(seed_kind_of(row));
            std::vector<std::int32_t> dirs = dirs_;
            std::optional<target_set_t> facing;
            if (face_first_ && row.affects_allies) {
                facing = compute_targets_seeded(row, seed, unit_, unit_.dir, row.needs_no_target, b26_);
                const bool overlaps = std::ranges::any_of(facing->reach, [&](horizontal_t c) {
                    return unit_.area().contains(c);
                });
                if (facing->facing_free || overlaps) {
                    const auto at = std::ranges::find(dirs, unit_.dir);
                    if (at != dirs.end())
                        std::swap(*at, dirs.front());
                }
            }
            for (const std::int32_t d : dirs) {
                target_set_t set = facing && d == unit_.dir && !hidden_ally_
                                       ? *facing
                                       : compute_targets_seeded(row, seed, unit_, d, row.needs_no_target, b26_);
                filter_preview(set, row);
                if (set.groups.size() == 1) {
                    if (!set.groups.front().units.empty() || row.needs_no_target)
                        options.push_back({d, 0, set.groups.front().units});
                } else if (!set.groups.empty()) {
                    unit_list_t all;
                    for (const target_group_t& g : set.groups)
                        all.insert(all.end(), g.units.begin(), g.units.end());
                    std::ranges::sort(all, {}, [](const unit_ptr& u) { return u->serial(); });
                    all.erase(std::unique(all.begin(), all.end()), all.end());
                    if (!all.empty() || row.needs_no_target)
                        options.push_back({d, 0, std::move(all)});
                }
                if (set.facing_free && !options.empty()) {
                    options.back().direction = unit_.dir;
                    independent = true;
                    break;
                }
            }
        }
        if (warp_.found())
            std::erase_if(options, [&](const direction_option_t& o) { return o.direction != warp_.to.dir; });
        if (row.keeps_facing &&
            (row.needs_no_target || std::ranges::any_of(options, [&](const direction_option_t& o) {
                 return o.direction == unit_.dir;
             })))
            std::erase_if(options, [&](const direction_option_t& o) { return o.direction != unit_.dir; });
        rate_options(options, row, cache);
        if (options.empty())
            return std::nullopt;
        std::map<std::int32_t, unit_ptr> mains;
        prefer(options, mains, row);
        if (options.size() > 1) {
            if (plain_tie_rule(row)) {
                if (std::ranges::any_of(options, [](const direction_option_t& o) { return !o.units.empty(); }))
                    std::erase_if(options, [](const direction_option_t& o) { return o.units.empty(); });
            } else {
                sort_by_target_count(options);
                const std::size_t most = options.front().units.size();
                std::erase_if(options, [most](const direction_option_t& o) { return o.units.size() < most; });
            }
        }
        if (options.empty())
            return std::nullopt;
        direction_option_t chosen = options.front();
        unit_ptr main = mains.contains(chosen.direction) ? mains[chosen.direction] : nullptr;
        // A blow all round turns the unit from the cell it stands on, not from its middle.
        if (independent && main) {
            const horizontal_t v = main->position() - unit_.position();
            chosen.direction = v.x == 0 && v.z == 0 ? unit_.dir : stratum::vector_to_dir(v);
        }
        if (!b26_ && !row.ignores_companions && chosen.units.size() > 1) {
            const bool focus_hit = focus_ && std::ranges::find(chosen.units, focus_) != chosen.units.end();
            if (side_b(unit_) && focus_hit) {
                if (row_nearest(row))
                    main = choose_main_target(chosen, row);
            } else if (!main || std::ranges::find(chosen.units, main) == chosen.units.end()) {
                main = choose_main_target(chosen, row);
            }
        }
        return std::make_pair(static_cast<stratum::dir_t>(chosen.direction), main);
    }

    bool row_nearest(const info::skillinf_t& row)
    {
        if (!nearest_)
            nearest_ = compute_targets_seeded(row, rand_seed_t(seed_kind_of(row)), unit_, unit_.dir,
                                              row.needs_no_target, b26_)
                           .nearest_first;
        return *nearest_;
    }

    int rate(const info::skillinf_t& effect, const unit_t& target, rating_cache_t& cache)
    {
        const auto key = std::make_pair(&effect, &target);
        if (const auto found = cache.find(key); found != cache.end())
            return found->second;
        int result = not_applicable;
        if (relation_test(unit_, target, effect.relation_mode(), target.is_no_real_target())) {
            if (effect.type == info::action_type::usage_rate) {
                result = ai_usage_gate(unit_, &target, effect, 0) != 0 ? useful : veto;
            } else {
                switch (action_worth(unit_, target, effect)) {
                case worth::useful: result = useful; break;
                case worth::vetoed: result = veto; break;
                case worth::useless: result = neutral; break;
                }
            }
        }
        cache.emplace(key, result);
        return result;
    }

    void rate_options(std::vector<direction_option_t>& options, const info::skillinf_t& row,
                      rating_cache_t& cache)
    {
        bool tested = false;
        std::set<std::int32_t> vetoed;
        for (const info::skillinf_t* effect : rows_) {
            if (!effect->is_rated())
                continue;
            for (direction_option_t& option : options) {
                facing_guard_t face(unit_, static_cast<stratum::dir_t>(option.direction));
                for (const unit_ptr& target : option.units) {
                    const int r = rate(*effect, *target, cache);
                    if (r != not_applicable)
                        tested = true;
                    if (r == useful)
                        ++option.useful;
                    else if (r == veto)
                        vetoed.insert(option.direction);
                }
            }
        }
        for (direction_option_t& option : options)
            if (vetoed.contains(option.direction))
                option.useful = 0;
        gate_active_ = tested;
        if (tested && !row.needs_no_target)
            std::erase_if(options, [](const direction_option_t& o) { return o.useful == 0; });
        cache_ = &cache;
    }

    bool target_passes_gate(const unit_t& target)
    {
        if (!gate_active_)
            return true;
        bool any = false;
        bool good = false;
        for (const info::skillinf_t* effect : rows_) {
            if (!effect->is_rated())
                continue;
            const int r = rate(*effect, target, *cache_);
            if (r == not_applicable)
                continue;
            any = true;
            if (r == veto)
                return false;
            if (r == useful)
                good = true;
        }
        return !any || good;
    }

    using criterion_t = std::function<bool(const unit_t&)>;

    /// Keeps the options that hit a unit passing `test`, and records each one's main target.
    bool criterion(std::vector<direction_option_t>& options, std::map<std::int32_t, unit_ptr>& mains,
                   const info::skillinf_t& row, const criterion_t& test, bool first_only,
                   bool companion_rule)
    {
        std::vector<direction_option_t> kept;
        std::map<std::int32_t, unit_ptr> found;
        for (const direction_option_t& option : options) {
            unit_list_t qualifying;
            for (const unit_ptr& u : option.units)
                if (u && test(*u) && target_passes_gate(*u))
                    qualifying.push_back(u);
            if (qualifying.empty())
                continue;
            if (companion_rule) {
                const std::int32_t d = area_distance(unit_.area(), qualifying.front()->area());
                std::erase_if(qualifying, [&](const unit_ptr& u) { return area_distance(unit_.area(), u->area()) != d; });
            }
            direction_option_t copy = option;
            found[option.direction] = first_only ? qualifying.front() : choose_among(qualifying, option, row);
            kept.push_back(std::move(copy));
        }
        if (kept.empty())
            return false;
        options = std::move(kept);
        mains = std::move(found);
        return true;
    }

    void prefer(std::vector<direction_option_t>& options, std::map<std::int32_t, unit_ptr>& mains,
                const info::skillinf_t& row)
    {
        const unit_ptr partner = hug_partner(unit_);
        const player_ptr player = battle_.active_player();
        const auto is_partner = [&](const unit_t& u) { return partner && &u == partner.get(); };
        const auto is_player = [&](const unit_t& u) { return player && &u == static_cast<const unit_t*>(player.get()); };
        const auto is_companion = [&](const unit_t& u) { return kind_a1(u) && battle_.companions.companions_present(true); };
        const auto is_boss = [](const unit_t& u) { return kind_b1(u); };
        const auto is_opponent = [](const unit_t& u) { return side_b(u) && !u.is_no_real_target(); };
        const auto is_other = [&](const unit_t& u) { return &u != &unit_; };
        const bool opp = row.affects_opponents;
        const auto try_ = [&](const criterion_t& test, bool first_only, bool companion) {
            return criterion(options, mains, row, test, first_only, companion);
        };
        if (kind_a1(unit_) && opp) {
            if (battle_.floor_info.row &&
                static_cast<std::int32_t>(battle_.floor_info.row->descriptor.kind) == 3 && try_(is_boss, true, false))
                return;
            if (try_(is_opponent, false, false))
                return;
            if (warp_.found() && self_centred(row))
                return;
            if (row.affects_allies) {
                if (try_(is_player, true, false))
                    return;
                if (!row.ignores_companions && try_(is_companion, false, true))
                    return;
            }
            options.clear();
        } else if (kind_a1(unit_)) {
            if (try_(is_partner, true, false))
                return;
            if (!row.spares_focus && try_(is_player, true, false))
                return;
            if (!row.ignores_companions && try_(is_companion, false, true))
                return;
            try_(is_opponent, false, false);
        } else if (opp) {
            if (try_(is_partner, true, false) || try_(is_player, true, false))
                return;
            if (!row.ignores_companions && try_(is_companion, false, true))
                return;
            if (try_(is_opponent, false, false))
                return;
            if (!(unit_.row().explosive || (kind_b1(unit_) && row.boss_uses_freely)))
                options.clear();
        } else {
            try_(is_other, false, false);
        }
    }

    unit_ptr choose_main_target(const direction_option_t& option, const info::skillinf_t& row)
    {
        return choose_among(option.units, option, row);
    }

    /// The target choice among `candidates` for `option`.
    unit_ptr choose_among(unit_list_t candidates, const direction_option_t& option,
                          const info::skillinf_t& row)
    {
        if (candidates.empty())
            return nullptr;
        if (candidates.size() == 1)
            return candidates.front();
        const bool kin_rule = !b26_ && !unit_.sight().blind;
        if (kin_rule) {
            const std::uint32_t own = kin_class(unit_);
            const bool kin = std::ranges::any_of(candidates, [&](const unit_ptr& u) { return kin_class(*u) == own; });
            const bool other = std::ranges::any_of(candidates, [&](const unit_ptr& u) { return kin_class(*u) != own; });
            if (kin && other)
                std::erase_if(candidates, [&](const unit_ptr& u) { return kin_class(*u) == own; });
            if (candidates.size() == 1)
                return candidates.front();
            if (kind_a1(unit_) || row_nearest(row)) {
                const unit_ptr best = best_target(candidates, option);
                if (best.get() != &unit_)
                    return best;
            }
        }
        const std::uint32_t draw = ai_.pick_stream.next();
        return candidates[draw % candidates.size()];
    }

    unit_ptr best_target(const unit_list_t& candidates, const direction_option_t& option)
    {
        const auto better = [&](const unit_ptr& a, const unit_ptr& b) {
            const bool ga = target_passes_gate(*a);
            const bool gb = target_passes_gate(*b);
            if (ga != gb)
                return ga;
            const bool da = dir_towards(unit_, *a) == option.direction && a.get() != &unit_;
            const bool db = dir_towards(unit_, *b) == option.direction && b.get() != &unit_;
            if (da != db)
                return da;
            return area_distance(unit_.area(), a->area()) < area_distance(unit_.area(), b->area());
        };
        unit_ptr best = candidates.front();
        for (const unit_ptr& u : candidates)
            if (better(u, best))
                best = u;
        return best;
    }

    // I. Execution

    const info::skillinf_t* next_follow_up(const info::skillinf_t& head, bool real_roll)
    {
        if (!head.has_follow_ups)
            return nullptr;
        for (const info::skillinf_t* row : skill_effect_rows(head)) {
            if (row->type != info::action_type::follow_up)
                continue;
            const std::int32_t first = row->params[0];
            if (first == head.id)
                return nullptr;
            const info::skillinf_t* a = info::find_skillinf(first);
            const info::skillinf_t* b = row->params[1] != 0 ? info::find_skillinf(row->params[1]) : nullptr;
            if (b) {
                if (!a)
                    return b;
                return real_roll && ai_.order_stream.bernoulli(0.5) ? b : a;
            }
            return a;
        }
        return nullptr;
    }

    std::int32_t execute(const candidate_t& candidate, stratum::dir_t dir, const unit_ptr& main,
                         unit_ptr forced, const std::shared_ptr<warping_t>& warping,
                         const std::function<int()>& drop)
    {
        const info::skillinf_t& row = *candidate.row;
        if (guard_)
            guard_->release();
        const bool turned = unit_.dir != dir;
        unit_.dir = dir;
        use_context_t context = use_context_t::for_skill(row, main);
        const info::skillinf_t* follow = next_follow_up(row, true);
        const skill_flags_t flags = skill_flags_t::init(unit_, context);
        // The use is announced; the last of a chain of follow-ups closes it.
        std::uint8_t use_flags = use_flag::announce | (follow ? 0 : use_flag::second_pass);

        execution_request_t request;
        request.orders = &orders_;
        request.user = unit_.shared_self();
        request.turned = turned ? 1 : 0;
        request.context = &context;
        request.flags = &flags;
        request.act_without_targets = row.needs_no_target || fixed_;
        // A think in the turn's special states asks the user's record in detail.
        request.detailed_user = phase_ == 2;
        request.use_flags = &use_flags;
        request.forced_target = forced ? &forced : nullptr;
        std::shared_ptr<warping_t> pending = warping;
        request.pending_warp = pending ? &pending : nullptr;
        request.override_116 = flag116_ ? 1 : -1;
        request.override_130 = flag130_ ? 1 : -1;
        const bool track = (explicit_ && track_remembered_ && !clear_remembered_ &&
                            ai_.remembered_attack.dir != stratum::dir::none);
        if (track || blind_) {
            const std::int32_t turn = battle_.turn.round;
            const serial_t self = unit_.serial();
            request.subjects_observer = [this, track, turn, self](const std::vector<act::subject_t*>& subjects) {
                bool other = false;
                bool covers = false;
                const horizontal_t cell = stratum::index_to_grid(ai_.remembered_attack.cell);
                for (const act::subject_t* subject : subjects) {
                    if (subject->id != self)
                        other = true;
                    for (const unit_ptr& u : battle_.units)
                        if (u && u->serial() == subject->id && u->area().contains(cell))
                            covers = true;
                }
                if (track && !covers)
                    ai_.remembered_attack = {};
                if (blind_ && !other)
                    ai_.wasted_turn = turn;
            };
        }
        (void)command_;
        const std::int32_t result = execute_skill(request);
        if (result == 0)
            return drop();
        if (clear_remembered_)
            ai_.remembered_attack = {};
        if (self_centred(row) || row.not_remembered || (!kind_b1(unit_) && row.affects_opponents))
            ai_.last_skill_id = 0;
        else
            ai_.last_skill_id = candidate.entry.skill_id;
        while (follow && unit_.is_alive()) {
            const info::skillinf_t* current = follow;
            follow = next_follow_up(*current, true);
            use_context_t next = use_context_t::for_skill(*current);
            const skill_flags_t next_flags = skill_flags_t::init(unit_, next);
            execution_request_t again;
            again.orders = &orders_;
            again.user = unit_.shared_self();
            again.context = &next;
            again.flags = &next_flags;
            again.act_without_targets = current->needs_no_target;
            std::uint8_t again_flags = use_flag::announce | (follow ? 0 : use_flag::second_pass);
            again.use_flags = &again_flags;
            again.forced_target = forced ? &forced : nullptr;
            execute_skill(again);
        }
        ai_.order_stream.next();
        ai_.usage_stream.next();
        return result;
    }

    npc_unit_t& unit_;
    ai_t& ai_;
    system_t& battle_;
    unit_ptr focus_;
    std::int32_t phase_;
    warpable_t& warp_;
    bool blind_;
    reserved_position_guard* guard_;
    std::int32_t mode_;
    std::int32_t forced_dir_;
    bool fresh_;
    bool clear_remembered_;
    bool track_remembered_;
    order_list_t& orders_;
    turn_command_t& command_;

    bool explicit_ = false;
    bool fixed_ = false;
    bool b26_ = false;
    bool forget_roll_ = false;
    bool face_first_ = false;
    std::int32_t opening_ = 0;
    std::int32_t reach_ = 0;
    std::vector<candidate_t> list_;
    std::vector<std::int32_t> dirs_;
    xorshift64_t order_copy_;
    xorshift64_t usage_copy_;

    std::vector<const info::skillinf_t*> rows_;
    bool hidden_ally_ = false;
    bool flag121_ = false;
    bool flag116_ = false;
    bool flag130_ = false;
    bool gate_active_ = false;
    rating_cache_t* cache_ = nullptr;
    std::optional<bool> nearest_;
    std::map<std::pair<std::int32_t, int>, bool> resisted_; ///< By data id and kind class.
};

} // namespace

std::int32_t evaluate_skill_use(npc_unit_t& unit, const unit_ptr& focus, std::int32_t phase,
                                warpable_t& warp, bool blind, reserved_position_guard* guard,
                                std::int32_t evaluation_mode, std::int32_t forced_dir, bool fresh,
                                bool clear_remembered, bool track_remembered,
                                order_list_t& orders, turn_command_t& command)
{
    evaluation_t evaluation(unit, focus, phase, warp, blind, guard, evaluation_mode, forced_dir,
                            fresh, clear_remembered, track_remembered, orders, command);
    return evaluation.run();
}

} // namespace pellmar::battle::logic
