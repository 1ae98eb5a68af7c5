// Selecting an item, and reading and writing the one selected.

#include "battle/life_cycle.h"
#include "battle/system.h"
#include "bindings/families.h"
#include "bindings/item_selection.h"
#include "corex/numbers.h"
#include "data/info/tables.h"
#include "data/item/item_generation.h"
#include "data/item/item_name.h"
#include "data/state/game_data.h"

#include <algorithm>
#include <functional>

namespace bindings {
namespace {

using namespace pellmar;
using namespace pellmar::data;

constexpr int made_item_group = -1;

bool select_entry(item_store store, std::optional<std::size_t> index)
{
    item_selection().clear();
    if (index && item_list(store).at(*index))
        item_selection().select({store, *index});
    return item_selection().item() != nullptr;
}

/// Positions count from 1, and negative ones from the end.
template <item_store Store>
bool select_position(int position)
{
    const auto count = static_cast<std::int64_t>(item_list(Store).size());
    const std::int64_t index = position < 0 ? count + position : position - 1;
    return select_entry(Store, index >= 0 ? std::optional<std::size_t>(index) : std::nullopt);
}

template <item_store Store>
bool find_selected()
{
    const item_t* item = item_selection().item();
    return select_entry(Store, item ? item_list(Store).find_same(*item) : std::nullopt);
}

appraisal appraisal_in(std::uint32_t flags)
{
    if ((flags & item_flag::appraised) != 0)
        return appraisal::appraised;
    return (flags & item_flag::unappraised) != 0 ? appraisal::unappraised : appraisal::as_its_kind;
}

bool make_item(int id, int stack, int level, int flags)
{
    item_selection().clear();
    const info::unitinf_t* row = info::find_unitinf(id);
    if (!row)
        return false;

    item_t item(*row, appraisal_in(flags));
    if (item.is_equipment())
        item.refine = level;
    else
        item.count = stack;
    set_script_flags(item, flags);
    item_selection().hold(item);
    return true;
}

int selection_group()
{
    if (const auto place = item_selection().place())
        return static_cast<int>(place->store);
    return item_selection().is_made() ? made_item_group : 0;
}

std::size_t selection_position()
{
    const auto place = item_selection().place();
    return place ? place->index + 1 : 0;
}

/// What `read` makes of the selected item; 0 or the empty text without one.
template <auto Read>
auto read_selected()
{
    using result_t = std::remove_cvref_t<std::invoke_result_t<decltype(Read), const item_t&>>;
    const item_t* item = item_selection().item();
    return item ? std::invoke(Read, *item) : result_t{};
}

/// The same of a unit row: that of the id or, for no value, the selected item's.
template <auto Read>
double read_row(int id)
{
    const info::unitinf_t* row =
        id == no_int_value ? read_selected<&item_t::info>() : info::find_unitinf(id);
    return row ? static_cast<double>(std::invoke(Read, *row)) : 0.0;
}

std::u16string short_name(const item_t& item)
{
    return item_display_name(item, item_name_style::row).str();
}

std::u16string long_name(const item_t& item)
{
    return item_display_name(item, item_name_style::caption).str();
}

info::unit_kind type_of(const item_t& item)
{
    return item.info ? item.info->kind : info::unit_kind::goods;
}

int flags_of(const item_t& item)
{
    return static_cast<int>(script_flags(item));
}

/// Equipment in the bag may be worn, and so count towards what is derived.
void note_change(const item_t& item)
{
    const auto place = item_selection().place();
    if (item.is_equipment() && place && place->store == item_store::bag)
        bump_revision();
}

bool set_stack(int count)
{
    item_t* item = item_selection().item_for_change();
    if (!item || item->is_equipment() || count < 1)
        return false;
    item->count = std::min(count, item->stack_limit());
    return true;
}

bool set_rot(float rot)
{
    item_t* item = item_selection().item_for_change();
    if (!item || item->is_equipment() || !(rot >= 0))
        return false;
    item->rot = rot;
    return true;
}

bool set_level(int level)
{
    item_t* item = item_selection().item_for_change();
    if (!item || !item->is_equipment())
        return false;
    item->refine = level;
    note_change(*item);
    return true;
}

bool set_flags(int flags)
{
    item_t* item = item_selection().item_for_change();
    if (!item)
        return false;
    set_script_flags(*item, flags);
    note_change(*item);
    return true;
}

/// A battle's own stream for what is found on its floors, so that the battle's seeds decide the
/// roll; between battles a stream of the selection's own.
xorshift64_t& item_engine()
{
    if (const std::shared_ptr<battle::system_t> battle = battle::current_battle())
        return battle->streams.item;
    static xorshift64_t engine(random_seed64());
    return engine;
}

bool roll_selected_for_floor(int floor_id)
{
    item_t* item = item_selection().item_for_change();
    const info::floorinf_t* floor = info::find_floorinf(floor_id);
    if (!item || !item->info || !item->info->is_refinable() || !floor)
        return false;
    roll_for_floor(*item, *floor, info::current_difficulty(), item_engine());
    note_change(*item);
    return true;
}

void bind_selecting(script::Binder& bind)
{
    bind("DAT_SelectItem", select_position<item_store::bag>);
    bind("DAT_SelectStorage", select_position<item_store::storage>);
    bind("DAT_SelectDelivery", select_position<item_store::delivery>);
    bind("DAT_FindItem", find_selected<item_store::bag>);
    bind("DAT_FindStorage", find_selected<item_store::storage>);
    bind("DAT_FindDelivery", find_selected<item_store::delivery>);
    bind("DAT_HasSelectItem", [] { return item_selection().item() != nullptr; });
    bind("DAT_UnselectItem", [] { item_selection().clear(); });
    bind("_DAT_MakeItem", make_item);
    bind("DAT_GetSelectItemGroup", selection_group);
    bind("DAT_GetSelectItemIndex", selection_position);
}

void bind_readers(script::Binder& bind)
{
    bind("DAT_GetSelectItemID", &read_selected<&item_t::id>);
    bind("_DAT_GetSelectItemShortName", &read_selected<short_name>);
    bind("_DAT_GetSelectItemLongName", &read_selected<long_name>);
    bind("DAT_GetSelectItemType", &read_selected<type_of>);
    bind("DAT_GetSelectItemStack", &read_selected<&item_t::count>);
    bind("DAT_GetSelectItemRot", &read_selected<&item_t::rot>);
    bind("DAT_GetSelectItemLevel", &read_selected<&item_t::refine>);
    bind("DAT_GetSelectItemOwner", &read_selected<&item_t::wearer>);
    bind("DAT_GetSelectItemAppends", &read_selected<&item_t::append_count>);
    bind("DAT_GetSelectItemFlags", &read_selected<flags_of>);

    bind("_DAT_GetSelectItemStackInit", read_row<&info::unitinf_t::initial_stack>);
    bind("_DAT_GetSelectItemStackLimit", read_row<&info::unitinf_t::stack_limit>);
    bind("_DAT_GetSelectItemAppendsLimit", read_row<&info::unitinf_t::append_slots>);
    bind("_DAT_GetSelectItemStaticFlags", read_row<static_script_flags>);
}

void bind_writers(script::Binder& bind)
{
    bind("DAT_SetSelectItemStack", set_stack);
    bind("DAT_SetSelectItemRot", set_rot);
    bind("DAT_SetSelectItemLevel", set_level);
    bind("DAT_SetSelectItemFlags", set_flags);
    bind("DAT_SetSelectEquopmentAutoLF", roll_selected_for_floor);
}

} // namespace

void bind_selected_item(script::Binder& bind)
{
    bind_selecting(bind);
    bind_readers(bind);
    bind_writers(bind);
}

} // namespace bindings
