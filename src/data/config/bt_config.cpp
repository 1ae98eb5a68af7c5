#include "data/config/bt_config.h"

#include "corex/numbers.h"
#include "data/numbered_document.h"

#include <type_traits>
#include <utility>

namespace pellmar::config {
namespace {

/// Far beyond any entry in use; keeps a bad file from asking for a huge table.
constexpr int entry_limit = 4096;

value_t read_value(const tagged_value_t& stored)
{
    if (stored.is_bool())
        return value_t(stored.value_or(false));
    if (stored.is_signed())
        return value_t(stored.value_or<std::int32_t>(0));
    if (stored.is_unsigned())
        return value_t(stored.value_or<std::uint32_t>(0));
    return stored.is_real() ? value_t(stored.value_or(0.0)) : value_t();
}

} // namespace

value_t value_t::unlisted()
{
    value_t hole;
    hole.listed_ = false;
    return hole;
}

double value_t::as_double() const
{
    return std::visit(
        []<class T>(T value) -> double {
            if constexpr (std::is_same_v<T, std::monostate>)
                throw detail::monostate_exception();
            else
                return value;
        },
        payload_);
}

float value_t::as_float() const
{
    return static_cast<float>(as_double());
}

std::int32_t value_t::as_int() const
{
    if (const auto* bits = std::get_if<std::uint32_t>(&payload_))
        return static_cast<std::int32_t>(*bits);
    return real_to_int(as_double());
}

const std::vector<value_t>& config_table_t::prepare()
{
    if (!std::exchange(loaded_, true)) {
        const tagged_value_t document = data::load_numbered_document(name_);
        for (const tagged_member_t& member : document.members())
            set(member.key_as_int(), read_value(member.value));
    }
    return values_;
}

const value_t* config_table_t::find(int entry)
{
    const value_t* value = listed(entry);
    return value && !value->empty() ? value : nullptr;
}

const value_t* config_table_t::listed(int entry)
{
    const bool within = entry >= 0 && std::cmp_less(entry, prepare().size());
    return within && values_[entry].listed() ? &values_[entry] : nullptr;
}

void config_table_t::set(int entry, value_t value)
{
    if (entry < 0 || entry >= entry_limit)
        return;
    if (std::cmp_greater_equal(entry, prepare().size()))
        values_.resize(entry + 1, value_t::unlisted());
    values_[entry] = value;
}

void config_table_t::reset()
{
    loaded_ = false;
    values_.clear();
}

config_table_t& bt_config()
{
    static config_table_t table(u"btConfig");
    return table;
}

config_table_t& bt_config_local()
{
    static config_table_t table(u"btConfigL");
    return table;
}

} // namespace pellmar::config

namespace pellmar {

std::int32_t btconfig_int(int entry, std::int32_t fallback)
{
    const config::value_t* value = config::bt_config().find(entry);
    return value ? value->as_int() : fallback;
}

float btconfig_float(int entry, float fallback)
{
    const config::value_t* value = config::bt_config().find(entry);
    return value ? value->as_float() : fallback;
}

double btconfig_double(int entry, double fallback)
{
    const config::value_t* value = config::bt_config().find(entry);
    return value ? value->as_double() : fallback;
}

float btconfig_local_float(int entry, float fallback)
{
    const config::value_t* value = config::bt_config_local().find(entry);
    return value ? value->as_float() : fallback;
}

std::int32_t btconfig_listed_int(int entry, std::int32_t fallback)
{
    const config::value_t* value = config::bt_config().listed(entry);
    return value ? value->as_int() : fallback;
}

float btconfig_listed_float(int entry, float fallback)
{
    const config::value_t* value = config::bt_config().listed(entry);
    return value ? value->as_float() : fallback;
}

double btconfig_listed_double(int entry, double fallback)
{
    const config::value_t* value = config::bt_config().listed(entry);
    return value ? value->as_double() : fallback;
}

} // namespace pellmar
