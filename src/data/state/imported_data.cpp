#include "data/state/imported_data.h"

#include "corex/formats/tagged_value.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/item/party_items.h"
#include "data/state/game_state.h"
#include "data/state/script_values.h"
#include "data/valet/youkon.h"
#include "data/valet/youriki.h"

#include <algorithm>
#include <utility>

namespace pellmar::data {
namespace {

using detail::id_values_t;
using detail::lazy_record_t;

constexpr std::int32_t first_key_category = 0x21000023;
constexpr std::int32_t second_key_category = 0x21000021;
/// The storage expansions among the unlock bits: bits 12 to 30.
constexpr std::int32_t storage_unlock_bits = 0x7FFFF000;

template <class T>
std::optional<T> decode(const tagged_value_t& root, std::string_view key,
                        typename lazy_record_t<T>::initialise_t initialise = nullptr)
{
    lazy_record_t<T> record(key, initialise);
    const tagged_value_t stored = root[key];
    if (!stored.is_empty() && !record.accepts(stored))
        return std::nullopt;
    record.reset(stored);
    return record.get();
}

bool is_key_of(const item_t& item, std::int32_t category)
{
    return item.info && item.info->kind == info::unit_kind::weapon &&
           item.info->category_id == category;
}

template <class Map>
void take_over(Map& to, const Map& from)
{
    for (const auto& [id, value] : from)
        to[id] = value;
}

} // namespace

std::optional<imported_save_t> read_imported_game_data(byte_view_t section)
{
    const tagged_value_t root = tagged_value_t::parse(section, u"imported game data");
    if (root.is_empty() && !section.empty())
        return std::nullopt;
    imported_save_t save;
    for (const std::string_view list : {"items", "strage", "delivery"}) {
        const std::optional<item_list_t> items = decode<item_list_t>(root, list);
        if (!items)
            return std::nullopt;
        save.items.insert(save.items.end(), items->items.begin(), items->items.end());
    }
    const auto valets = decode<valet_map_t>(root, "dvalet");
    const auto best = decode<id_values_t>(root, "bexp");
    const auto youriki = decode<id_values_t>(root, "vyriki");
    const auto ranks = decode<id_values_t>(root, "ryriki");
    const auto values = decode<std::vector<std::int32_t>>(root, "ivalue");
    if (!valets || !best || !youriki || !ranks || !values)
        return std::nullopt;
    save.valets = *valets;
    save.best_experience = *best;
    save.youriki = *youriki;
    save.youriki_ranks = *ranks;
    if (values->size() > ivalue::unlocks)
        save.unlocks = (*values)[ivalue::unlocks];
    save.has_battle = !root["battle"].bytes().empty();
    return save;
}

imported_gather_t& imported_gather()
{
    static imported_gather_t gathered;
    return gathered;
}

void gather_imported(const imported_save_t& save, std::uint32_t options)
{
    imported_gather_t& gathered = imported_gather();
    if (options & import_option::forget)
        gathered = {};
    for (const item_t& item : save.items) {
        const bool wanted = ((options & import_option::keys) && is_key_of(item, first_key_category)) ||
                            ((options & import_option::tokens) &&
                             is_key_of(item, second_key_category)) ||
                            ((options & import_option::rest) &&
                             item.kind() != info::unit_kind::weapon);
        if (wanted)
            gathered.items.push_back(item);
    }
    if (options & import_option::rest) {
        take_over(gathered.valets, save.valets);
        take_over(gathered.best_experience, save.best_experience);
        take_over(gathered.youriki, save.youriki);
        take_over(gathered.youriki_ranks, save.youriki_ranks);
    }
    gathered.unlocks |= save.unlocks & storage_unlock_bits;
}

bool btl_apply_imported()
{
    imported_gather_t gathered = std::exchange(imported_gather(), {});
    set_ivalue(ivalue::unlocks, get_ivalue(ivalue::unlocks) | gathered.unlocks);
    // Each storage bit enlarges the storage by the step that "DAT_GetStorageSettings" gives it.
    recompute_storage_capacity();
    for (const auto& [id, valet] : gathered.valets) {
        if (!find_valet(id))
            continue;
        for (std::int32_t index = 1; index <= 3; ++index)
            set_valet_youkon(id, index, valet.youkon[index]);
        if (const auto found = gathered.youriki.find(id); found != gathered.youriki.end())
            btl_set_valet_youriki(id, found->second);
        if (const auto found = gathered.youriki_ranks.find(id);
            found != gathered.youriki_ranks.end())
            set_valet_youriki_rank(id, found->second);
    }
    // The better of the two records stays: an import never takes back experience that this game
    // has already seen.
    for (const auto& [kind, experience] : gathered.best_experience)
        set_best_experience(kind, std::max(best_experience(kind), experience));
    bool added = false;
    for (item_t item : gathered.items) {
        const info::unit_kind kind = item.kind();
        if (kind < info::unit_kind::missile || kind > info::unit_kind::goods)
            continue;
        if (item.info->not_importable) {
            cannot_import_items_for_change().insert(item.id);
            continue;
        }
        item.wearer = 0;
        party_items_for_change().add(item);
        added = true;
    }
    return added;
}

} // namespace pellmar::data
