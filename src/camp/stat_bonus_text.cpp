#include "camp/stat_bonus_text.h"

#include "corex/format.h"
#include "data/item/item.h"
#include "data/passive/passive_table.h"
#include "data/text/text_tables.h"

#include "corex/numbers.h"

namespace pellmar::camp {
namespace {

/// The names of the four statistics follow this text.
constexpr std::int32_t first_stat_text = 0x127;
constexpr std::int32_t category_joint_text = 0xd9;
constexpr std::size_t stat_count = 4;

/// A number with its sign, "+" for zero as well.
void write_signed(std::u16string& out, std::int32_t value)
{
    out += format_text(value >= 0 ? u"+%d" : u"%d", value);
}

/// Writes the flat and percent bonus of each statistic; answers whether any was written.
bool write_stat_bonuses(std::u16string& out, const info::unitinf_t& row)
{
    std::array<float, stat_count> flat{};
    std::array<float, stat_count> rate{};
    for (std::size_t k = 0; k < stat_count; ++k) {
        if (const auto bonus = row.bonus(k))
            (bonus->is_rate ? rate : flat)[bonus->stat] += bonus->value;
    }
    bool written = false;
    for (std::size_t i = 0; i < stat_count; ++i) {
        const auto whole = real_to_int(flat[i]);
        const auto percent = real_to_int(rate[i] * 100.0f);
        if (whole == 0 && percent == 0)
            continue;
        out += bt_menu_text(first_stat_text + static_cast<std::int32_t>(i)).view();
        if (percent != 0) {
            write_signed(out, percent);
            out += u"%";
        }
        if (whole != 0)
            write_signed(out, whole);
        out += u" ";
        written = true;
    }
    return written;
}

void write_resistance(std::u16string& out, const wstring_t& name, std::int32_t sum)
{
    out += name.view();
    out += bt_menu_text(category_joint_text).view();
    write_signed(out, sum);
    out += u"% ";
}

/// Each category that has a resistance, by its own name.
void write_each_category(std::u16string& out, const category_sums_t& sums)
{
    for (std::int32_t i = 0; i < 3; ++i) {
        if (sums[i] != 0)
            write_resistance(out, bt_text_get(text_table::damage_category, i), sums[i]);
    }
}

/// After the statistics, equal sums share one name: all three, or a pair while the third is 0.
/// Any other mix is listed category by category, so that no value goes unshown.
void write_merged_categories(std::u16string& out, const category_sums_t& sums)
{
    const auto [a, b, c] = sums;
    if (a == b && b == c)
        write_resistance(out, bt_menu_text(0x12e), a);
    else if (a == b && c == 0)
        write_resistance(out, bt_menu_text(0x12b), a);
    else if (b == c && a == 0)
        write_resistance(out, bt_menu_text(0x12c), b);
    else if (a == c && b == 0)
        write_resistance(out, bt_menu_text(0x12d), a);
    else
        write_each_category(out, sums);
}

} // namespace

std::function<bool(const info::passiveinf_t&)> item_resist_sum_filter(category_sums_t* sums)
{
    return [sums](const info::passiveinf_t& row) {
        const bool known_category = row.subject >= 0 && row.subject < 3;
        if (row.arg_a == 1 && known_category)
            (*sums)[row.subject] += real_to_int(row.rate * 100.0f);
        return false;
    };
}

wstring_t item_stat_bonus_text(const data::item_t& item)
{
    std::u16string out;
    const bool stat_line = item.info && write_stat_bonuses(out, *item.info);

    category_sums_t sums{};
    data::build_passive_map(item).for_each(info::passive::element_resist,
                                           item_resist_sum_filter(&sums));
    if (sums != category_sums_t{}) {
        if (stat_line)
            write_merged_categories(out, sums);
        else
            write_each_category(out, sums);
    }
    return wstring_t(out);
}

} // namespace pellmar::camp
