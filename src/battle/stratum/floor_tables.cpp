#include "battle/stratum/floor_tables.h"

#include "corex/format.h"
#include "corex/formats/fld.h"

#include <algorithm>
#include <cmath>

namespace pellmar::stratum {
namespace {

/// This row is filed under a name that no floor can have.
constexpr std::uint32_t unnamed_field_id = 0x2dffffff;
constexpr std::uint32_t first_unique_room_id = 1000;

char upper_case(char letter)
{
    return letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter;
}

std::string_view name_of(const fieldinf_t& row)
{
    return {row.name.begin(), std::ranges::find(row.name, '\0')};
}

struct prepare_name {
    void operator()(fieldinf_t& row) const
    {
        if (row.id == unnamed_field_id)
            row.name = {':'};
        std::ranges::transform(row.name, row.name.begin(), upper_case);
    }
};

struct name_less {
    bool operator()(const fieldinf_t& a, const fieldinf_t& b) const
    {
        return name_of(a) < name_of(b);
    }
};

struct unsigned_id_less {
    bool operator()(const roominf_t& a, const roominf_t& b) const { return a.id < b.id; }
};

const fieldinf_t* field_named(std::string_view name)
{
    static fld_t<fieldinf_t, name_less, prepare_name> table(u"btField");
    const auto found = std::ranges::lower_bound(table.rows(), name, {}, name_of);
    return found != table.end() && name_of(*found) == name ? &*found : nullptr;
}

} // namespace

floor_path_t split_floor_path(std::string_view name)
{
    const std::size_t slash = name.find_last_of("\\/");
    if (slash == name.npos)
        return {std::string(name), std::string(name)};
    return {std::string(name.substr(0, slash)), std::string(name.substr(slash + 1))};
}

std::string floor_base_string(std::string_view name)
{
    const auto [folder, file] = split_floor_path(name);
    return name.empty() ? std::string() : format_text("%s\\%s", folder, file);
}

fieldinf_t find_fieldinf(std::string_view name)
{
    std::string key(name);
    std::ranges::transform(key, key.begin(), upper_case);
    const fieldinf_t* found = key.empty() ? nullptr : field_named(key);
    if (!found)
        return default_fieldinf();

    fieldinf_t row = *found;
    if (std::isnan(row.field_value.get()))
        row.field_value = default_fieldinf().field_value;
    return row;
}

fieldinf_t default_fieldinf()
{
    const fieldinf_t* const found = field_named("");
    return found ? *found : fieldinf_t{};
}

const roominf_t* find_roominf(std::uint32_t id, xorshift128_t& engine)
{
    static fld_t<roominf_t, unsigned_id_less> table(u"btRoom");
    const auto matches = std::ranges::equal_range(table.rows(), id, {}, &roominf_t::id);
    if (id >= first_unique_room_id)
        return matches.empty() ? nullptr : &matches.front();
    if (!matches.empty())
        return &matches[engine.uniform_int_draw(matches.size())];

    const auto scale_end =
        std::ranges::lower_bound(table.rows(), first_unique_room_id, {}, &roominf_t::id);
    if (scale_end == table.begin())
        return nullptr;
    return &*std::min(matches.begin(), scale_end - 1);
}

} // namespace pellmar::stratum
