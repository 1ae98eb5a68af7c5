// The history of a battle's log, opened as a list.

#include "battle/interface/hud/log_window.h"

#include "battle/interface/interface.h"
#include "core/core.h"
#include "corex/format.h"
#include "data/text/text_tables.h"
#include "device/font/font.h"
#include "device/sound/sound_effects.h"
#include "ui/widget/menu/menu.h"

#include <string>

namespace pellmar::Interface {
namespace {

constexpr auto history_input_order = static_cast<std::int32_t>(0x80000005u);
constexpr auto history_draw_priority = static_cast<std::int32_t>(0x7FFF800Fu);
constexpr int history_font_size = 17;
constexpr float history_width = 850.0f;
constexpr int history_rows = 20;
constexpr int history_line_percent = 140;
constexpr D3DCOLOR history_outline = 0xFF000000;
/// "%d lines", with the number of entries.
constexpr std::int32_t history_caption_text = 19;

/// Up and down move the cursor and stop at the ends. Deciding, cancelling and the buttons reach
/// the menu as they came; every other input reaches it as a repeat by the pointer.
bool filter_history_input(menu2::CMenu2& grid, menu2::Input_ID& id, bool& repeat, bool& by_pointer)
{
    if (id != menu2::Input_ID::up && id != menu2::Input_ID::down) {
        const bool as_came = id >= menu2::Input_ID::decide && id <= menu2::Input_ID::right_button;
        if (!as_came) {
            repeat = true;
            by_pointer = true;
        }
        return false;
    }
    const bool moved = grid.MoveVertical(id == menu2::Input_ID::up ? -1 : 1, false);
    id = menu2::Input_ID::swallowed;
    return moved;
}

} // namespace

stable_log_t::stable_log_t(const std::shared_ptr<stable_log_t>& self, core::core_t& core,
                           int cursor_flag, std::function<void()> on_close,
                           const std::vector<log_entry_t>& entries)
    : has_menu_t(core), on_close_(std::move(on_close))
{
    widget::menu::set_default_outline(history_outline);
    menu = std::make_shared<widget::menu::menu_t>(
        history_input_order, history_font_size, false,
        D3DXVECTOR2{widget::menu::automatic, widget::menu::automatic}, history_width, history_rows);
    menu->set_draw_priority(history_draw_priority, 1.0f);
    // The caption comes from data: only one integer conversion is filled, any other shows as text.
    menu->set_caption(FormatString(bt_menu_text(history_caption_text),
                                   static_cast<std::int32_t>(entries.size())));
    for (const auto& entry : entries)
        menu->insert_item(-1, entry.text);
    menu->set_line_percent(history_line_percent);
    // Asked for without a cursor of its own, the list opens on the newest line, which is what the
    // player opened the log for; the older ones are above it.
    menu->pending_cursor = cursor_flag > 0 ? 0 : -1;
    menu->set_close_button();
    menu->input_hook = [](const inputter::state_t&, menu2::CMenu2& grid, menu2::Input_ID& id,
                          bool& repeat, bool& by_pointer) {
        return filter_history_input(grid, id, repeat, by_pointer);
    };
    menu->on_cancel = [this](const inputter::state_t&, menu2::CMenu2Item*, const any::CAny*, bool) {
        sound::play_se(u"se002", 1.0f);
        suicide();
        return true;
    };
    menu->attach_shared_widgets();
    core.drawers.push(menu);
    core.inputters.push(menu);
    core.suiciders.attach(self);
}

void stable_log_t::on_suicide(bool destroying)
{
    if (!destroying && on_close_)
        on_close_();
}

std::shared_ptr<stable_log_t> make_stable_log(core::core_t& core, int cursor_flag,
                                              std::function<void()> on_close,
                                              const std::vector<log_entry_t>& entries)
{
    return pre_shared::make<stable_log_t>(core, cursor_flag, std::move(on_close), entries);
}

/// For the debug console: a line an entry, its sort key first, without the texts' tags.
std::u16string interface_t::write_log() const
{
    constexpr std::size_t longest_line = 65535;
    std::u16string out;
    for (const auto& entry : cockpit().sorted_log_entries()) {
        for (const char digit : std::to_string(entry.sort_key))
            out += static_cast<char16_t>(digit);
        out += u": ";
        out += D3DFont::FitText(longest_line, entry.text, D3DFont::kTransformTags);
        out += u"\r\n";
    }
    return out;
}

} // namespace pellmar::Interface
