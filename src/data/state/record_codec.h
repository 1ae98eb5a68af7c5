#pragma once

#include "corex/bytes.h"
#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"
#include "data/state/game_state.h"

#include <algorithm>
#include <concepts>
#include <tuple>

/// The stored form of the game state. A record is an array of its fields, a container an array of
/// its elements. Fields that an older save lacks keep their defaults, so new ones go at the end.
namespace pellmar::data::detail {

template <class T, class Record>
concept is = std::same_as<std::remove_const_t<T>, Record>;

auto fields(is<horizontal_t> auto& r)
{
    return std::tie(r.x, r.z);
}
auto fields(is<level_state_t> auto& r)
{
    return std::tie(r.level, r.best_level, r.exp);
}
auto fields(is<shortcut_entry_t> auto& r)
{
    return std::tie(r.id, r.extra);
}
auto fields(is<latest_result_t> auto& r)
{
    return std::tie(r.kind, r.value, r.flags, r.boss_alive);
}
auto fields(is<item_list_t> auto& r)
{
    return std::tie(r.limit, r.items);
}
auto fields(is<valet_t> auto& r)
{
    return std::tie(r.id, r.youkon, r.temporary, r.state);
}
auto fields(is<stand_t> auto& r)
{
    return std::tie(r.cell, r.direction);
}
auto fields(is<condition_giver_t> auto& r)
{
    return std::tie(r.unit_id, r.unit_flags);
}
auto fields(is<floor_gain_t> auto& r)
{
    return std::tie(r.id, r.cell);
}
auto fields(is<xorshift32_t> auto& r)
{
    return std::tie(r.state);
}

auto fields(is<companion_state_t> auto& r)
{
    return std::tie(r.hp, r.conditions, r.summon_skill);
}

auto fields(is<status_t> auto& r)
{
    return std::tie(r.hp, r.mp, r.tp, r.dp, r.conditions, r.companions);
}

auto fields(is<recorded_valet_t> auto& r)
{
    return std::tie(r.experience, r.youriki_rank, r.youriki, r.youkon);
}

auto fields(is<pending_guest_t> auto& r)
{
    return std::tie(r.cell, r.direction, r.level, r.excluded_id, r.skill_id);
}

auto fields(is<dungeon_state_t> auto& r)
{
    return std::tie(r.streams, r.known_items, r.vital_bonus, r.hunger_limit_bonus, r.poison_giver,
                    r.hold_giver, r.next_trap_turn, r.companion_stands, r.repositioned,
                    r.pending_guest, r.group_summoned, r.y_summon_count, r.start_flags,
                    r.reveal_mask, r.floor_number, r.announced_floor, r.branch_floor_id,
                    r.pending_cue, r.rescue_count, r.music_no);
}

auto fields(is<reserve_t> auto& r)
{
    return std::tie(r.kind, r.owner_serial, r.key, r.turns, r.object_id, r.cell);
}

auto fields(is<dung2_t> auto& r)
{
    return std::tie(r.last_hunger, r.player_warped, r.use_count_a, r.use_count_b, r.action_stands,
                    r.player_stand, r.companion_stand_id, r.companion_stand, r.player_value,
                    r.capture_list, r.youkon_list, r.kotodama_list, r.reservations);
}

auto fields(is<special_dungeon_t> auto& r)
{
    return std::tie(r.kind, r.grade, r.effective_grade, r.level, r.no_valets);
}

template <class T>
concept pair_like = requires(T& pair)
{
    pair.second;
};

auto fields(pair_like auto& r)
{
    return std::tie(r.first, r.second);
}

template <class T>
concept scalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;
template <class T>
concept with_fields = requires(T& record)
{
    fields(record);
};
template <class T>
concept self_storing = requires(const tagged_value_t& stored)
{
    T::restore(stored);
};
template <class T>
concept optional_like = std::same_as<T, std::optional<typename T::value_type>>;
template <class T>
concept fixed_array = requires
{
    std::tuple_size<T>::value;
};

/// What an element of a container is decoded into; a map's own type has a constant key.
template <class T>
struct element_of {
    using type = typename T::value_type;
};
template <class T>
requires requires
{
    typename T::mapped_type;
}
struct element_of<T> {
    using type = std::pair<typename T::key_type, typename T::mapped_type>;
};

template <class T>
void encode(binary_writer_t& writer, const T& value)
{
    if constexpr (scalar<T>) {
        writer.put(value);
    } else if constexpr (std::same_as<T, string_t>) {
        writer.write_binary(bytes_of_text(value.view()));
    } else if constexpr (self_storing<T>) {
        value.store(writer);
    } else if constexpr (optional_like<T>) {
        value ? encode(writer, *value) : writer.put_null();
    } else if constexpr (with_fields<T>) {
        const auto array = writer.array();
        std::apply([&](const auto&... field) { (encode(writer, field), ...); }, fields(value));
    } else {
        const auto array = writer.array();
        for (const auto& element : value)
            encode(writer, element);
    }
}

/// False when `stored` is not of the shape that `encode` gives a `T`.
template <class T>
bool decode(const tagged_value_t& stored, T& value)
{
    std::size_t index = 0;
    const auto decode_next = [&](auto& field) {
        return index >= stored.size() || decode(stored[index++], field);
    };

    if constexpr (scalar<T>) {
        value = stored.value_or(value);
        return stored.is_number() || stored.is_bool();
    } else if constexpr (std::same_as<T, string_t>) {
        value = text_of_bytes(stored.bytes());
        return stored.is_binary();
    } else if constexpr (self_storing<T>) {
        value = T::restore(stored);
        return stored.is_array();
    } else if constexpr (optional_like<T>) {
        return stored.is_null() || decode(stored, value.emplace());
    } else if constexpr (with_fields<T>) {
        const auto decode_all = [&](auto&... field) { return (decode_next(field) && ...); };
        return stored.is_array() && std::apply(decode_all, fields(value));
    } else if constexpr (fixed_array<T>) {
        return stored.is_array() && std::ranges::all_of(value, decode_next);
    } else {
        while (index < stored.elements().size()) {
            typename element_of<T>::type element{};
            if (!decode_next(element))
                return false;
            value.insert(value.end(), std::move(element));
        }
        return stored.is_array();
    }
}

} // namespace pellmar::data::detail
