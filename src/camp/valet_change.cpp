#include "camp/valet_change.h"

#include "battle/interface/hud/message_box.h"
#include "camp/node.h"
#include "camp/system.h"
#include "camp/valet_balloon.h"
#include "camp/valet_growth.h"
#include "camp/valet_tables.h"
#include "corex/format.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "data/valet/youkon.h"
#include "device/sound/sound_effects.h"
#include "ui/menu2/grid_menu.h"
#include "ui/widget/menu/menu.h"

#include <algorithm>

namespace pellmar::camp {
namespace {

constexpr std::int32_t all_parts = 4;

void answer_yes(menu_node_t& menu, std::int32_t valet_id, const std::function<void()>& action,
                bool close_after)
{
    valet_growth_t growth(valet_id);
    action();
    if (menu.system->balloon_viewer)
        growth.holders.push_back(
            valet_balloon_plain(*menu.system->balloon_viewer, valet_id, valet_under_line::youkon));
    if (auto table = show_youkon_table(valet_id, all_parts, nullptr, 0))
        growth.holders.push_back(std::move(table));
    std::function<void()> reopen;
    if (!close_after)
        reopen = [weak = menu.self] {
            if (const auto node = std::dynamic_pointer_cast<menu_node_t>(weak.lock()))
                node->refresh();
        };
    growth.report(*menu.system, std::move(reopen), valet_notice_offset);
    if (close_after)
        menu.suicide();
}

} // namespace

std::weak_ptr<Interface::query_msgbox_t>
confirm_valet_change(menu_node_t& menu, std::int32_t valet_id, text_id question,
                     std::function<void()> action, bool close_after)
{
    const wstring_t text = FormatString(bt_menu_text(question).view(), bt_name(valet_id));
    // The answer keeps the menu that asked, so that a Yes is carried out even if the menu went
    // while the question stood.
    const auto held = std::dynamic_pointer_cast<menu_node_t>(menu.self.lock());
    const auto box = Interface::make_query_msgbox(
        *menu.system, text, {},
        [held, valet_id, action = std::move(action), close_after](bool yes) {
            menu_node_t* node = held.get();
            if (!node)
                return;
            if (yes)
                answer_yes(*node, valet_id, action, close_after);
            else if (!close_after)
                node->refresh();
            else if (node->widget)
                node->widget->grid().WarpPointerToCursor(false, false);
        },
        true);
    sound::play_se(u"se001");
    return box;
}

void take_back_youkon(std::int32_t valet_id)
{
    sound::play_se(u"ef098");
    if (valet_id == 0)
        return;
    if (data::valet_t* valet = data::find_valet_for_change(valet_id)) {
        std::int32_t sum = 0;
        for (int part = 1; part <= 3; ++part)
            sum += std::exchange(valet->youkon[part], 0);
        if (sum != 0) {
            const std::int64_t pool =
                static_cast<std::int64_t>(data::get_ivalue(data::ivalue::youkon)) + sum;
            const std::int64_t kept = std::clamp<std::int64_t>(pool, 0, data::youkon_limit());
            data::set_ivalue(data::ivalue::youkon, static_cast<std::int32_t>(kept));
        }
    }
    data::sync_shared_youkon(valet_id);
}

} // namespace pellmar::camp
