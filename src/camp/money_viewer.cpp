// The amounts that the counters count, and the static counters, which write one caption once.

#include "camp/money_viewer.h"

#include "camp/system.h"
#include "corex/format.h"
#include "data/item/party_items.h"
#include "data/query/io.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "script/variables.h"

#include <algorithm>

namespace pellmar::camp {

namespace {

constexpr std::int32_t money_label = 109;
constexpr std::int32_t youkon_label = 152;
constexpr const char* tally_variable = "TMP_KOTODAMA";

std::int32_t counted_items()
{
    std::int32_t count = 0;
    for (const data::item_t& item : data::party_items())
        if (item.id == counted_item_id)
            count += item.is_equipment() ? 1 : item.count;
    return count;
}

/// Shows `text` in the captions for as long as `viewer` lives.
void show_static_caption(money_viewer_t& viewer, const wstring_t& text)
{
    auto token = std::make_shared<int>(0);
    if (viewer.system.io && viewer.system.io->dispatch_event(text, token, true))
        viewer.kept.push_back(std::move(token));
}

} // namespace

std::int32_t counter_amount(std::int32_t kind)
{
    switch (kind) {
    case counter_kind::money: return data::get_ivalue(data::ivalue::money);
    case counter_kind::item: return counted_items();
    case counter_kind::script_tally: return GetScriptVar(tally_variable);
    default: return 0;
    }
}

void set_counter_amount(std::int32_t kind, std::int32_t value)
{
    switch (kind) {
    case counter_kind::money: data::set_ivalue(data::ivalue::money, value); break;
    case counter_kind::item: {
        // Only ever takes items away: a larger amount is not the counter's to give.
        const std::int32_t held = counted_items();
        const std::int32_t wanted = std::max(value, 0);
        if (held > wanted)
            data::remove_items(counted_item_id, held - wanted);
        break;
    }
    case counter_kind::script_tally: SetScriptVar(tally_variable, value); break;
    default: break;
    }
}

money_viewer_t::money_viewer_t(const std::shared_ptr<base_viewer_t>& self, system_t& system,
                               std::int32_t kind)
    : base_status_viewer_t(self, system, 0.0f, 0.0f, 0.0f, 0.0f), kind(kind)
{
}

std::int32_t money_viewer_t::amount() const
{
    return counter_amount(kind);
}

void money_viewer_t::set_amount(std::int32_t) {}

std::shared_ptr<void> money_viewer_t::preview(std::int32_t)
{
    return std::make_shared<int>(0);
}

void money_viewer_t::refresh() {}

static_money_viewer_t::static_money_viewer_t(const std::shared_ptr<static_money_viewer_t>& self,
                                             system_t& system)
    : money_viewer_t(self, system, counter_kind::money)
{
    show_static_caption(*this, FormatString(u"%s %d", bt_menu_text(money_label), amount()));
}

static_youkon_viewer_t::static_youkon_viewer_t(const std::shared_ptr<static_youkon_viewer_t>& self,
                                               system_t& system)
    : money_viewer_t(self, system, counter_kind::money)
{
    show_static_caption(*this, FormatString(u"%s %d  %s %d", bt_menu_text(money_label), amount(),
                                            bt_menu_text(youkon_label),
                                            data::get_ivalue(data::ivalue::youkon)));
}

std::shared_ptr<money_viewer_t> make_static_money_viewer(system_t& system)
{
    return pre_shared::make<static_money_viewer_t>(system);
}

std::shared_ptr<money_viewer_t> make_static_youkon_viewer(system_t& system)
{
    return pre_shared::make<static_youkon_viewer_t>(system);
}

} // namespace pellmar::camp
