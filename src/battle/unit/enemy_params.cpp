#include "battle/unit/enemy_params.h"

#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"
#include "data/info/tables.h"

namespace pellmar::battle::unit {

namespace {

/// The places in the saved array. The conditions came last, so older arrays end before them: an
/// enemy keeps them through a saved battle, where nothing else would hold them.
enum element : std::size_t {
    level_at,
    best_level_at,
    hp_at,
    legacy_item_at, ///< Once the one item that an enemy could carry; now always 0.
    mutant_row_at,
    carried_at,
    base_level_at,
    money_at,
    conditions_at,
};

bool is_integer(const tagged_value_t& value)
{
    return value.is_signed() || value.is_unsigned();
}

std::optional<std::int32_t> integer_at(const tagged_value_t& array, std::size_t index)
{
    if (index >= array.size() || !is_integer(array[index]))
        return std::nullopt;
    return array[index].get_int();
}

void put_hp(binary_writer_t& writer, double hp)
{
    constexpr double int64_bound = 0x1p63;
    if (std::trunc(hp) == hp && hp >= -int64_bound && hp < int64_bound)
        writer.put_signed(static_cast<std::int64_t>(hp));
    else
        writer.put_real(hp);
}

std::deque<data::item_t> read_carried(const tagged_value_t& saved)
{
    std::deque<data::item_t> carried;
    if (!saved.is_array())
        return carried;
    if (saved.size() == 0 || !saved[0].is_array()) {
        carried.push_back(data::item_t::restore(saved));
        return carried;
    }
    for (const tagged_value_t& item : saved.elements()) {
        if (item.is_array())
            carried.push_back(data::item_t::restore(item));
    }
    return carried;
}

} // namespace

data::item_t make_carried_item(const info::unitinf_t& row)
{
    data::item_t item;
    item.id = row.id;
    item.info = &row;
    item.flags = row.is_equipment() ? std::uint32_t{data::item_flag::equipment} : 0u;
    item.count = 1;
    return item;
}

bytes_t enemy_params_t::encode() const
{
    binary_writer_t writer;
    {
        const auto fields = writer.array();
        writer.put(level.level);
        writer.put(level.best_level);
        put_hp(writer, hp);
        writer.put(std::int32_t{0});
        writer.put(mutant_row);
        if (carried.empty()) {
            writer.put_null();
        } else {
            const auto items = writer.array();
            for (const data::item_t& item : carried)
                item.store(writer);
        }
        writer.put(base_level);
        if (money)
            writer.put(*money);
        else
            writer.put_null();
        conditions.store(writer);
    }
    return writer.finish();
}

enemy_params_t enemy_params_t::decode(byte_view_t bytes)
{
    enemy_params_t params;
    const tagged_value_t saved = tagged_value_t::parse(bytes, u"npc");
    if (!saved.is_array()) {
        params.level.fit_exp();
        return params;
    }
    params.level.level = integer_at(saved, level_at).value_or(1);
    params.level.best_level = integer_at(saved, best_level_at).value_or(1);
    params.level.exp = 0;
    if (saved.size() > hp_at && saved[hp_at].is_number())
        params.hp = saved[hp_at].get_double().value_or(params.hp);
    params.mutant_row = integer_at(saved, mutant_row_at).value_or(0);
    if (saved.size() > carried_at) {
        params.carried = read_carried(saved[carried_at]);
    } else if (const std::int32_t legacy = integer_at(saved, legacy_item_at).value_or(0);
               legacy != 0) {
        if (const info::unitinf_t* row = info::find_unitinf(legacy))
            params.carried.push_back(make_carried_item(*row));
    }
    params.base_level = integer_at(saved, base_level_at).value_or(params.level.level);
    params.money = integer_at(saved, money_at);
    if (saved.size() > conditions_at)
        params.conditions = data::condition_table_t::restore(saved[conditions_at]);
    params.level.fit_exp();
    return params;
}

} // namespace pellmar::battle::unit
