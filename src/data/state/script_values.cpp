#include "data/state/script_values.h"

#include "data/state/game_data.h"
#include "data/state/game_state.h"
#include "data/state/script_hooks.h"

namespace pellmar::data {
namespace {

using detail::game_state;

template <class T>
using list_record_t = detail::lazy_record_t<std::vector<T>>;

/// What a script's negative key becomes. Such a key reads the absent value and is never written:
/// the list would have to grow by billions of entries to reach it.
constexpr std::uint32_t first_unwritable_key = 0x80000000;

template <class T>
T value_at(const std::vector<T>& list, std::uint32_t key)
{
    return key < list.size() ? list[key] : T{};
}

template <class T>
void put_value(std::vector<T>& list, std::uint32_t key, const T& value)
{
    if (key >= list.size())
        list.resize(std::size_t{key} + 1);
    list[key] = value;
    while (!list.empty() && list.back() == T{})
        list.pop_back();
}

/// True when the list changed.
template <class T>
bool store(list_record_t<T>& record, std::uint32_t key, const T& value)
{
    if (key >= first_unwritable_key || value == value_at(record.get(), key))
        return false;
    put_value(record.for_change(), key, value);
    return true;
}

bool affects_derived_data(std::uint32_t key)
{
    return key == ivalue::active_player || key == ivalue::first_panel_extra ||
           key == ivalue::second_panel_extra;
}

} // namespace

void detail::initialise_ivalues(std::vector<std::int32_t>& values)
{
    if (const auto mp_max = script_hooks::initial_mp_max())
        put_value(values, ivalue::mp_max, *mp_max);
}

const std::vector<std::int32_t>& ivalue_list()
{
    return game_state().ivalues.get();
}

std::int32_t get_ivalue(std::uint32_t key)
{
    return value_at(ivalue_list(), key);
}

void set_ivalue(std::uint32_t key, std::int32_t value)
{
    if (store(game_state().ivalues, key, value) && affects_derived_data(key))
        bump_revision();
}

const std::vector<double>& fvalue_list()
{
    return game_state().fvalues.get();
}

double get_fvalue(std::uint32_t key)
{
    return value_at(fvalue_list(), key);
}

void set_fvalue(std::uint32_t key, double value)
{
    store(game_state().fvalues, key, value);
}

const std::vector<string_t>& svalue_list()
{
    return game_state().svalues.get();
}

string_t find_svalue(std::uint32_t key)
{
    return value_at(svalue_list(), key);
}

void set_svalue(std::uint32_t key, const string_t& value)
{
    store(game_state().svalues, key, value);
}

} // namespace pellmar::data
