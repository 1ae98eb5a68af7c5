#pragma once

#include "corex/basic_string.h"
#include "data/item/item_list.h"
#include "data/state/dungeon.h"
#include "data/state/party.h"
#include "data/state/saved_record.h"
#include "data/state/status.h"
#include "data/valet/valets.h"

/// The store behind the accessors of this library. Nothing outside it includes this.
namespace pellmar::data::detail {

using id_set_t = std::set<std::int32_t>;

/// A number for each id; 0 is stored by leaving the id out.
using id_values_t = std::map<std::int32_t, std::int32_t>;

void initialise_ivalues(std::vector<std::int32_t>& values);
void initialise_status(status_t& status);
void initialise_bag(item_list_t& bag);
void initialise_storage(item_list_t& storage);
void initialise_dungeon(dungeon_state_t& dungeon);

struct game_state_t {
    lazy_record_t<std::vector<std::int32_t>> ivalues{"ivalue", initialise_ivalues};
    lazy_record_t<std::vector<double>> fvalues{"fvalue"};
    lazy_record_t<std::vector<string_t>> svalues{"svalue"};

    lazy_record_t<id_set_t> members{"exist"};
    lazy_record_t<level_state_t> player{"pc"};
    lazy_record_t<status_t> status{"status", initialise_status};
    lazy_record_t<shortcut_table_t> shortcuts{"shortcut"};
    lazy_record_t<id_set_t> defeated{"defeated"};
    lazy_record_t<latest_result_t> result{"result"};

    lazy_record_t<item_list_t> bag{"items", initialise_bag};
    lazy_record_t<item_list_t> storage{"strage", initialise_storage};
    lazy_record_t<item_list_t> delivery{"delivery"};
    lazy_record_t<id_set_t> not_imported{"notimport"};

    lazy_record_t<valet_map_t> valets{"dvalet"};
    lazy_record_t<id_set_t> active_valets{"avalet"};
    lazy_record_t<id_values_t> capture_attempts{"cvalet"};
    lazy_record_t<id_values_t> best_experience{"bexp"};
    lazy_record_t<id_values_t> youriki{"vyriki"};
    lazy_record_t<id_values_t> youriki_ranks{"ryriki"};
    lazy_record_t<std::map<std::int32_t, recorded_valet_t>> recorded_valets{"rvalet"};

    lazy_record_t<dungeon_state_t> dungeon{"dungeon", initialise_dungeon};
    lazy_record_t<dung2_t> dung2{"dung2"};
    lazy_record_t<special_dungeon_t> special_dungeon{"maze"};

    /// In the order in which they are saved.
    std::vector<saved_record_t*> records();
};

game_state_t& game_state();

std::int32_t value_of(lazy_record_t<id_values_t>& record, std::int32_t id);
void store_value(lazy_record_t<id_values_t>& record, std::int32_t id, std::int32_t value);

/// `limit` when the value is above it, else the value or 0. The value may be an overflowed sum.
constexpr std::int32_t clamp_to_limit(std::int64_t value, std::int32_t limit)
{
    return value > limit ? limit : value < 0 ? 0 : static_cast<std::int32_t>(value);
}

} // namespace pellmar::data::detail
