#include "camp/itemlike_menu.h"

#include "camp/system.h"
#include "data/keys/key_config.h"
#include "device/sound/sound_effects.h"
#include "ui/widget/menu/menu.h"

// The number keys of the list menus: they register the row under the cursor on a shortcut, or
// choose a row directly.

namespace pellmar::camp {

int read_digit_key()
{
    auto& keys = data::key_config_instance().extra_members;
    const data::key_enable_t enable = data::make_enable(true);
    for (std::size_t digit = 0; digit < keys.size(); ++digit)
        if (keys[digit].tap(enable, false).fired)
            return static_cast<int>(digit);
    return -1;
}

void itemlike_menu_t::on_input(const inputter::state_t& state)
{
    const bool listens = plugin->digit_registers_shortcut() || plugin->digit_picks_row();
    if (!state.pending || !widget || !listens)
        return;
    const menu2::CMenu2& grid = widget->grid();
    if (!grid.IsVisible() || !grid.IsActive())
        return;
    const int digit = read_digit_key();
    if (digit < 0)
        return;
    const auto hold = self.lock();
    state.consume();
    menu2::CMenu2Item* item = current_item();
    const any::CAny* payload = item ? widget->user_data_of(item) : nullptr;
    const auto* row = payload ? payload->get<row_payload_t>() : nullptr;
    if (!row || !row->first) {
        sound::play_se(u"se003");
        return;
    }
    if (plugin->digit_registers_shortcut()) {
        const row_key_t key = row->first->key();
        const bool opened = key.id != 0 && row->first->is_flagged() &&
                            open_register_shortcut_menu(state, digit, key, *this);
        sound::play_se(opened ? u"se001" : u"se003");
        return;
    }
    menu2::CMenu2Item* picked = widget->grid().GetItemAt(0, digit);
    const any::CAny* picked_payload = picked ? widget->user_data_of(picked) : nullptr;
    if (!picked_payload) {
        sound::play_se(u"se003");
        return;
    }
    const any::CAny chosen = *picked_payload;
    decide(picked, chosen, state, false);
}

} // namespace pellmar::camp
