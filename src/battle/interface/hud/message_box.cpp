#include "battle/interface/hud/message_box.h"

#include "core/core.h"
#include "data/text/text_tables.h"
#include "device/input/di_application.h"
#include "device/sound/sound_effects.h"
#include "ui/menu2/widgets.h"
#include "ui/widget/menu/menu.h"

#include <cmath>
#include <vector>

namespace pellmar::Interface {
namespace {

constexpr auto box_input_order = static_cast<std::int32_t>(0x80000003u);
constexpr auto box_draw_priority = static_cast<std::int32_t>(0x7FFFFF83u);
constexpr int box_font_size = 25;
constexpr D3DCOLOR box_outline = 0xFF000000;
constexpr D3DCOLOR caption_colour = 0xFF00FFFF;
constexpr std::int32_t yes_text = 1;
constexpr std::int32_t no_text = 2;
/// A line of a notice: no cursor stops on it and a decide anywhere closes the box.
constexpr std::uint32_t notice_line_flags = 26;
/// The same, for a line that stands out from the text about it.
constexpr std::uint32_t notice_head_flags = 1050;
constexpr float screen_centre_x = 640.0f;
constexpr int key_y = 0x59;
constexpr int key_n = 0x4E;

std::shared_ptr<widget::menu::menu_t> make_box_menu()
{
    widget::menu::set_default_outline(box_outline);
    auto menu = std::make_shared<widget::menu::menu_t>(box_input_order, box_font_size, false);
    menu->set_icon_image(u"battle\\bt_icons16");
    return menu;
}

void show(core::core_t& core, widget::menu::menu_t& menu)
{
    menu.set_draw_priority(box_draw_priority, 1.0f);
    menu.attach_shared_widgets();
    core.drawers.push(menu.shared_from_this());
    core.inputters.push(menu.shared_from_this());
}

/// The lines of a notice; a carriage return before a line feed belongs to it.
std::vector<std::u16string_view> split_lines(std::u16string_view text)
{
    std::vector<std::u16string_view> lines;
    while (!text.empty()) {
        const auto end = text.find(u'\n');
        auto line = text.substr(0, end);
        if (end != std::u16string_view::npos && line.ends_with(u'\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        text = end == std::u16string_view::npos ? std::u16string_view{} : text.substr(end + 1);
    }
    return lines;
}

bool is_yes(const any::CAny* data)
{
    return data && data->is_integer() && data->integer() != 0;
}

} // namespace

notice_msgbox_t::notice_msgbox_t(const std::shared_ptr<notice_msgbox_t>& self, core::core_t& core,
                                 const wstring_t& text, std::function<void()> callback,
                                 float x_offset)
    : has_menu_t(core), callback_(std::move(callback))
{
    if (text.empty())
        return;
    menu = make_box_menu();
    // No cursor rests on a notice's lines: a left click anywhere closes it, as Enter does.
    menu->grid().decide_anywhere = true;
    for (const auto line : split_lines(text)) {
        if (line.starts_with(u'+'))
            menu->add_item(line.substr(1), {}, widget::menu::menu_t::white, notice_head_flags);
        else
            menu->insert_item(-1, line, {}, widget::menu::menu_t::white, notice_line_flags);
    }
    if (x_offset != 0.0f) {
        const auto at = menu->position();
        const float x = std::isnan(at.x) ? screen_centre_x : at.x;
        menu->set_position({std::nearbyint(x + x_offset * screen_centre_x), at.y});
    }
    const auto close = [this](bool decide) {
        return
            [this, decide](const inputter::state_t&, menu2::CMenu2Item*, const any::CAny*, bool) {
                decided = decide;
                this->core.take_input();
                suicide();
                return true;
            };
    };
    menu->on_decide = close(true);
    menu->on_cancel = close(false);
    show(core, *menu);
    core.suiciders.attach(self);
}

void notice_msgbox_t::on_suicide(bool destroying)
{
    if (destroying)
        return;
    sound::play_se(decided ? u"se001" : u"se002", 1.0f, 0.0f);
    if (callback_)
        callback_();
}

query_msgbox_t::query_msgbox_t(const std::shared_ptr<query_msgbox_t>& self, core::core_t& core,
                               const wstring_t& caption, const wstring_t& yes_label,
                               std::function<void(bool)> callback, bool default_yes)
    : has_menu_t(core), default_yes(default_yes), callback_(std::move(callback))
{
    menu = make_box_menu();
    menu->set_caption(caption, caption_colour);
    menu->add_item(yes_label.empty() ? bt_menu_text(yes_text) : yes_label, std::int64_t{1});
    menu->add_item(bt_menu_text(no_text));
    menu->pending_cursor = default_yes ? 0 : 1;
    menu->on_decide = [this](const inputter::state_t&, menu2::CMenu2Item*, const any::CAny* data,
                             bool) {
        answered_yes = is_yes(data);
        this->core.take_input();
        suicide();
        return true;
    };
    menu->on_cancel = [this](const inputter::state_t&, menu2::CMenu2Item*, const any::CAny*, bool) {
        this->core.take_input();
        suicide();
        return true;
    };
    menu->grid().on_advance = [this](menu2::CMenu2&, double) { answer_by_key(); };
    show(core, *menu);
    core.suiciders.attach(self);
}

/// Y decides on the row under the cursor, whichever it is; N cancels.
void query_msgbox_t::answer_by_key()
{
    const auto* input = DIApplication::instance();
    if (!input)
        return;
    const bool yes = input->keyPressed(key_y);
    if (!yes && !input->keyPressed(key_n))
        return;
    if (menu2::CWidgets::Instance().GetFront() != &menu->grid())
        return;
    menu->queue_input(yes ? menu2::Input_ID::decide : menu2::Input_ID::cancel);
    DIApplication::ClearInput(true);
}

void query_msgbox_t::on_suicide(bool destroying)
{
    if (destroying)
        return;
    sound::play_se(answered_yes ? u"se001" : u"se002", 1.0f, 0.0f);
    if (callback_)
        callback_(answered_yes);
}

std::weak_ptr<notice_msgbox_t> make_notice_msgbox(core::core_t& core, const wstring_t& text,
                                                  std::function<void()> callback, float x_offset)
{
    return pre_shared::make<notice_msgbox_t>(core, text, std::move(callback), x_offset);
}

std::weak_ptr<notice_msgbox_t> make_notice_msgbox_by_id(core::core_t& core, std::int32_t text_id,
                                                        std::function<void()> callback,
                                                        float x_offset)
{
    return make_notice_msgbox(core, bt_menu_text(text_id), std::move(callback), x_offset);
}

std::weak_ptr<query_msgbox_t> make_query_msgbox(core::core_t& core, const wstring_t& caption,
                                                const wstring_t& yes_label,
                                                std::function<void(bool)> callback,
                                                bool default_yes)
{
    return pre_shared::make<query_msgbox_t>(core, caption, yes_label, std::move(callback),
                                            default_yes);
}

std::weak_ptr<query_msgbox_t> make_query_msgbox_default(core::core_t& core,
                                                        const wstring_t& caption,
                                                        std::function<void(bool)> callback,
                                                        bool default_yes)
{
    return make_query_msgbox(core, caption, {}, std::move(callback), default_yes);
}

} // namespace pellmar::Interface
