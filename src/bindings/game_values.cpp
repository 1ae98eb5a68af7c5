// The saved lists of values, and names by id.

#include "bindings/families.h"
#include "corex/code_page.h"
#include "data/item/item_list.h"
#include "data/item/item_name.h"
#include "data/state/dungeon.h"
#include "data/state/script_values.h"

namespace bindings {
namespace {

using namespace pellmar;
using namespace pellmar::data;

std::optional<std::u16string> dat_get_equip_name(int owner, info::unit_kind slot, bool short_form,
                                                 bool bonus)
{
    const item_name_style_t style{
        .long_appends = !short_form, .refine = bonus, .lock_colour = bonus};
    for (const item_t& item : party_items()) {
        if (item.is_equipment() && item.wearer == owner && item.kind() == slot)
            return item_display_name(item, style).str();
    }
    return std::nullopt;
}

} // namespace

void bind_game_values(script::Binder& bind)
{
    bind("DAT_GetSigned", get_ivalue);
    bind("DAT_SetSigned", set_ivalue);
    bind("DAT_GetUnsigned",
         [](std::uint32_t key) { return static_cast<std::uint32_t>(get_ivalue(key)); });
    bind("DAT_SetUnsigned", [](std::uint32_t key, std::uint32_t value) {
        set_ivalue(key, static_cast<std::int32_t>(value));
    });
    bind("DAT_GetReal", get_fvalue);
    bind("DAT_SetReal", set_fvalue);
    bind("DAT_GetString", [](std::uint32_t key) { return to_wide(find_svalue(key)); });
    bind("DAT_SetString",
         [](std::uint32_t key, std::string_view text) { set_svalue(key, narrow_from_u8(text)); });

    bind("DAT_IsMazeLike", [] { return maze_rank() > 0; });
    bind("DAT_GetMazeRank", maze_rank);
    bind("DAT_ToName", [](int id) { return bt_name(id).str(); });
    bind("_DAT_GetEquipName", dat_get_equip_name);
}

} // namespace bindings
