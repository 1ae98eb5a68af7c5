#include "ui/widget/image_tables.h"

#include "corex/code_page.h"
#include "corex/files/file_names.h"
#include "corex/formats/fld.h"
#include "corex/numbers.h"
#include "corex/text.h"
#include "device/font/user_icon.h"

#include <algorithm>
#include <cmath>

namespace pellmar {
namespace {

/// Kerning pairs cannot name a higher one.
constexpr std::int32_t highest_glyph_code = 0xFFFF;

fld_t<imageinf_t> images(u"btImage");
fld_t<charcodeinf_t> char_codes(u"btChCode");
std::map<std::int32_t, std::shared_ptr<const widget::glyph_set_t>> glyph_sets;

void add_entry(widget::glyph_set_t& set, const charcodeinf_t::entry_t& entry)
{
    if (entry.code == charcodeinf_t::kerning_marker) {
        const std::pair codes(entry.kerning_first(), entry.kerning_second());
        if (codes != std::pair(0, 0))
            set.kerning_table[codes] = entry.kerning_adjust();
    } else if (entry.code >= 0 && entry.code <= highest_glyph_code) {
        if (entry.code >= std::ssize(set.glyph_table))
            set.glyph_table.resize(entry.code + 1);
        set.glyph_table[entry.code] = entry;
    }
}

} // namespace

D3DXVECTOR2 imageinf_t::pivot() const
{
    return {std::isnan(pivot_x) ? (right - left) * -0.5f : pivot_x,
            std::isnan(pivot_y) ? (bottom - top) * -0.5f : pivot_y};
}

std::u16string imageinf_t::path() const
{
    constexpr std::u16string_view sprite_folder = u"..\\sprite\\";
    const std::u16string name = to_wide({file, std::ranges::find(file, '\0')});
    if (equals_ignoring_case(name.substr(0, sprite_folder.size()), sprite_folder))
        return CreateFileName(file_row::sprite, name.substr(sprite_folder.size()));
    return CreateFileName(file_row::picture, name);
}

const imageinf_t* find_imageinf(std::int32_t id)
{
    return images.find(id);
}

std::shared_ptr<const widget::glyph_set_t> widget::find_glyph_set(std::int32_t id)
{
    std::shared_ptr<const glyph_set_t>& cached = glyph_sets[id];
    if (!cached) {
        glyph_set_t set;
        for (const charcodeinf_t& row : char_codes.equal_range(id))
            for (const charcodeinf_t::entry_t& entry : row.entries)
                add_entry(set, entry);
        cached = std::make_shared<glyph_set_t>(std::move(set));
    }
    return cached;
}

void widget::release_glyph_sets()
{
    glyph_sets.clear();
}

std::shared_ptr<D3DFont_UserIcon> widget::make_user_icon(std::int32_t image_id)
{
    const imageinf_t* record = find_imageinf(image_id);
    if (!record)
        return nullptr;
    // Icon sheets are pictures: the sprite folder of image boxes does not apply to them.
    const std::u16string name = to_wide({record->file, std::ranges::find(record->file, '\0')});
    return std::make_shared<D3DFont_UserIcon>(CreateFileName(file_row::picture, name),
                                              real_to_int(record->right - record->left));
}

} // namespace pellmar
