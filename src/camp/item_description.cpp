// What an item row shows beside its list while it has the cursor: how far the item's use reaches,
// and the players' statistics as they would be with the item put on, taken off or refined.

#include "camp/item_balloon.h"
#include "camp/itemlike.h"
#include "camp/status_viewer.h"
#include "camp/system.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/query/io.h"

#include <algorithm>
#include <array>

namespace pellmar::camp {
namespace {

using data::item_t;

/// The players whose statistics the status panel shows.
constexpr std::array<std::int32_t, 2> players{10, 20};
/// The throw whose reach a missile's row shows.
constexpr std::int32_t throw_skill = 0x10000020;
constexpr std::size_t refine_amount = 0;
constexpr std::size_t refine_kind = 1;

bool kind_is_equipment(const item_t& item)
{
    return item.info && item.info->is_equipment();
}

/// The bag entry `index` when it is worn by `member`.
bool worn_in_bag(std::int32_t index, std::int32_t member)
{
    const item_t* worn = data::party_items().at(static_cast<std::size_t>(index));
    return index >= 0 && worn && worn->is_equipment() && worn->wearer == member;
}

/// How far the item's use would reach, as the floor shows it.
void add_reach_preview(system_t& system, itemlike_data_t::pieces_t& pieces, const item_t& item)
{
    io_t& io = *system.io;
    if (item.kind() == info::unit_kind::missile) {
        if (const info::skillinf_t* action = info::find_skillinf(throw_skill))
            keep_preview(system, pieces, io.preview_item(*action, info::find_skillinf(item.id)));
        return;
    }
    if (item.is_equipment())
        return;
    if (const info::skillinf_t* skill = info::find_skillinf(item.id))
        keep_preview(system, pieces, io.preview_skill(*skill));
}

/// The refine row of an item's use, or null.
const info::skillinf_t* refine_row(std::int32_t id)
{
    for (const info::skillinf_t& row : info::skillinf_equal_range(id))
        if (row.type == info::action_type::refine)
            return &row;
    return nullptr;
}

} // namespace

void add_throw_preview(system_t& system, itemlike_data_t::pieces_t& pieces, const item_t& item,
                       text_id command)
{
    // The special throws: toss, hurl and scatter.
    constexpr std::array<std::pair<text_id, std::int32_t>, 3> throws{
        {{86, throw_skill}, {87, 0x10000029}, {88, 0x1000002A}}};
    const auto found = std::ranges::find(throws, command, &std::pair<text_id, std::int32_t>::first);
    if (found == throws.end())
        return;
    const info::skillinf_t* action = info::find_skillinf(found->second);
    if (!action)
        return;
    // What the item itself does on landing counts only while the party knows it.
    const bool own = !item.is_equipment() && item.is_identified();
    keep_preview(system, pieces,
                 system.io->preview_item(*action, own ? info::find_skillinf(item.id) : nullptr));
}

void add_enhance_preview(system_t& system, itemlike_data_t::pieces_t& pieces, const item_t& item)
{
    if (!system.status_viewer || item.empty() || !item.is_identified() || item.is_equipment())
        return;
    const info::skillinf_t* row = refine_row(item.id);
    const std::int32_t member = row ? first_member_id() : 0;
    if (member == 0)
        return;
    const auto kind = static_cast<info::unit_kind>(row->params[refine_kind]);
    if (kind != info::unit_kind::weapon && kind != info::unit_kind::armour)
        return;
    const item_t* worn = data::party_items().worn(member, kind);
    if (!worn)
        return;
    const std::int32_t limit = data::refine_limit();
    const std::int32_t refined =
        std::clamp(row->params[refine_amount] + worn->refine, -limit, limit);
    const std::int32_t delta = refined - worn->refine;
    if (delta == 0)
        return;
    item_t copy = *worn;
    copy.refine = refined;
    equipment_preview_t preview = make_equipment_preview(copy);
    set_preview_item(preview, member, copy, delta > 0 ? 1 : -1);
    pieces.push_back(system.status_viewer->preview(preview));
}

void add_plain_status_preview(system_t& system, itemlike_data_t::pieces_t& pieces,
                              const item_t& item)
{
    if (!system.status_viewer)
        return;
    equipment_preview_t preview = make_equipment_preview(item);
    if (item.is_identified() && kind_is_equipment(item))
        for (const std::int32_t member : players) {
            if (item.equip_check(member) != data::item_code::ok)
                continue;
            set_preview_item(preview, member, item, 0);
            if (const auto entry = preview.find(member); entry != preview.end())
                if (entry->second.mode == 1)
                    entry->second.mode = 2;
        }
    pieces.push_back(system.status_viewer->preview(preview));
}

void item_data_t::describe(pieces_t& pieces, std::int32_t mode) const
{
    describe(pieces, mode, 0);
}

void item_data_t::describe(pieces_t& pieces, std::int32_t mode, std::int32_t member) const
{
    if (!system)
        return;
    equipment_preview_t preview = make_equipment_preview(item);
    // The levels that the balloon shows the item raised by: those of a member's refining preview,
    // else none.
    std::int32_t balloon_change = 0;
    // Copies that the preview points at until the panel has been made.
    std::array<item_t, players.size()> refined;
    if (item.is_identified()) {
        add_reach_preview(*system, pieces, item);
        add_enhance_preview(*system, pieces, item);
        if (system->status_viewer && kind_is_equipment(item)) {
            const std::int32_t index = bag_index();
            for (std::size_t p = 0; p < players.size(); ++p) {
                const std::int32_t m = players[p];
                const bool chosen = member == 0 || member == m;
                std::int32_t shown = mode == automatic ? put_on : mode;
                if (mode == automatic && worn_in_bag(index, m))
                    shown = take_off;
                adjust_describe_mode(shown);
                if (shown < 0 && item.refine < data::refine_limit()) {
                    balloon_change = -shown;
                    refined[p] = item;
                    refined[p].refine += -shown;
                    if (chosen && refined[p].equip_check(m) == data::item_code::ok)
                        set_preview_item(preview, m, refined[p], 1);
                    continue;
                }
                if (shown < 0)
                    shown = put_on;
                if (shown == put_on && chosen) {
                    const bool wearable =
                        index < 0 ? item.equip_check(m) == data::item_code::ok
                                  : system->io->can_equip({m, index}, true);
                    if (wearable)
                        set_preview_item(preview, m, item, 0);
                } else if (shown == take_off && chosen && worn_in_bag(index, m)) {
                    set_preview_unequip(preview, m);
                }
            }
        }
    }
    if (system->status_viewer)
        pieces.push_back(system->status_viewer->preview(preview));
    // Mend: one item panel, raised by a member's refining preview when one took it. The balloon
    // shows the last panel it is given, so a panel at the item's own level after the raised ones
    // would hide them and tell the item's present level beside stats that show it refined.
    if (system->balloon_viewer)
        pieces.push_back(make_item_balloon(*system->balloon_viewer, item, balloon_change, 0));
}

} // namespace pellmar::camp
