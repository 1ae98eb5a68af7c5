#include "camp/youkon_sub_menu.h"

#include "battle/interface/hud/message_box.h"
#include "camp/itemlike_submenu.h"
#include "camp/money_viewer.h"
#include "camp/plain_balloons.h"
#include "camp/system.h"
#include "camp/valet_balloon.h"
#include "camp/valet_change.h"
#include "camp/valet_lists.h"
#include "camp/valet_tables.h"
#include "data/text/text_tables.h"
#include "data/valet/youkon.h"
#include "device/sound/sound_effects.h"
#include "ui/menu2/menu_item.h"
#include "ui/widget/menu/menu.h"

namespace pellmar::camp {
namespace {

constexpr text_id distribute = 59;
constexpr text_id take_back_all = 58;
constexpr text_id back = 43;
constexpr text_id nothing_to_take_back = 158;
constexpr text_id take_back_question = 154;
constexpr std::int32_t all_parts = 4;
constexpr std::int32_t no_part = 4; ///< A preview that no single part's step led to.
constexpr D3DCOLOR enabled = 0xFFFFFFFF;
constexpr D3DCOLOR disabled = 0xFF808080;

std::int32_t total_youkon(std::int32_t valet_id)
{
    return valet_id != 0 ? data::valet_youkon(valet_id, data::youkon_total) : 0;
}

/// Taking back is offered in white while the valet holds youkon, else in grey.
D3DCOLOR take_back_colour(std::int32_t valet_id)
{
    return total_youkon(valet_id) > 0 ? enabled : disabled;
}

} // namespace

youkon_sub_menu_t::youkon_sub_menu_t(const std::shared_ptr<youkon_sub_menu_t>& self,
                                     system_t& system, const chain_t& ancestors,
                                     std::int32_t valet_id)
    : menu_node_t(self, system, ancestors), valet_id(valet_id)
{
    position = row_placement(*this, -40.0f, 0.0f);
    build();
}

void youkon_sub_menu_t::build()
{
    const D3DCOLOR take_back = take_back_colour(valet_id);
    build_widget(25, position, -1, -1, 0,
                 [take_back](widget::menu::menu_t& widget, position_restorer_t::store_t&) {
                     widget.add_item(bt_menu_text(distribute).view(), any::CAny(distribute),
                                     0xFFFFFF00);
                     widget.add_item(bt_menu_text(take_back_all).view(), any::CAny(take_back_all),
                                     take_back);
                     widget.add_item(bt_menu_text(back).view(), any::CAny(back));
                 });
}

void youkon_sub_menu_t::follow_youkon()
{
    if (!widget)
        return;
    const D3DCOLOR colour = take_back_colour(valet_id);
    widget->for_each_entry(
        [colour](const any::CAny& payload, menu2::CMenu2Item& name, menu2::CMenu2Item* value) {
            if (!payload.is_integer() || payload.integer() != take_back_all)
                return true;
            name.SetColour(colour);
            if (value)
                value->SetColour(colour);
            return false;
        });
}

void youkon_sub_menu_t::decide(menu2::CMenu2Item* item, const any::CAny& payload,
                               const inputter::state_t& state, bool /*flag*/)
{
    const auto hold = self.lock();
    if (!payload.is_integer()) {
        sound::play_se(u"se003");
        return;
    }
    switch (payload.integer()) {
    case back:
        sound::play_se(u"se002");
        state.consume();
        suicide();
        return;
    case take_back_all: take_back(item); return;
    case distribute:
        if (open_distribute_menu(*this, valet_id)) {
            cursor_memory = capture_position();
            if (item)
                item->SetMarkedColour();
            sound::play_se(u"se001");
            state.consume();
            return;
        }
        break;
    default: break;
    }
    sound::play_se(u"se003");
}

void youkon_sub_menu_t::take_back(menu2::CMenu2Item* item)
{
    pieces_t pieces;
    on_focus(item, pieces);
    if (total_youkon(valet_id) < 1) {
        const std::weak_ptr<node_t> weak = self;
        Interface::make_notice_msgbox(*system, bt_menu_text(nothing_to_take_back), [weak, pieces] {
            if (const auto node = weak.lock())
                node->refresh();
        });
        sound::play_se(u"se003");
        return;
    }
    if (item)
        item->SetMarkedColour();
    const std::weak_ptr<node_t> weak = self;
    confirm_valet_change(
        *this, valet_id, take_back_question,
        [weak, pieces] {
            if (const auto menu = std::dynamic_pointer_cast<youkon_sub_menu_t>(weak.lock()))
                take_back_youkon(menu->valet_id);
        },
        false);
}

void youkon_sub_menu_t::on_focus(menu2::CMenu2Item* item, pieces_t& pieces)
{
    const any::CAny* payload = widget && item ? widget->user_data_of(item) : nullptr;
    const text_id id = payload && payload->is_integer() ? payload->integer() : 0;
    balloon_viewer_t* viewer = system->balloon_viewer.get();
    const data::youkon_t youkon = data::valet_youkon_block(valet_id);
    if (id == take_back_all) {
        // A youkon counter is a money counter too: it shows both, the money unchanged.
        if (auto* money = dynamic_cast<dynamic_money_viewer_t*>(system->money_viewer.get()))
            pieces.push_back(money->preview(0));
        if (auto* counter = dynamic_cast<dynamic_youkon_viewer_t*>(system->money_viewer.get()))
            pieces.push_back(counter->preview_youkon(youkon[1] + youkon[2] + youkon[3]));
        const std::int32_t taken[4] = {-youkon[0], -youkon[1], -youkon[2], -youkon[3]};
        // The sheet previews the valet with the youkon taken away, as the grid previews a gift.
        if (viewer)
            pieces.push_back(valet_balloon_youkon_preview(*viewer, valet_id, taken, no_part, 0));
        return;
    }
    if (id == distribute) {
        if (viewer)
            pieces.push_back(valet_balloon_plain(*viewer, valet_id, valet_under_line::youkon));
        if (auto table = show_youkon_table(valet_id, all_parts, nullptr, 0))
            pieces.push_back(std::move(table));
        return;
    }
    if (id != 0 && viewer)
        pieces.push_back(make_text_balloon(*viewer, id));
}

} // namespace pellmar::camp
