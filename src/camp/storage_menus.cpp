// The storage and the delivery counter: items go between the party's bag, the storage and the
// deliveries one piece at a time, or a whole stack while shift is held; the deliveries can also go
// into the storage all at once.

#include "camp/storage_menus.h"

#include "battle/interface/hud/message_box.h"
#include "camp/belongings_rows.h"
#include "camp/facilities.h"
#include "camp/itemlike_menu.h"
#include "camp/system.h"
#include "corex/format.h"
#include "data/query/io.h"
#include "data/text/text_tables.h"
#include "device/input/input_snapshot.h"
#include "device/sound/sound_effects.h"
#include "ui/widget/menu/menu.h"

namespace pellmar::camp {
namespace {

using data::item_store;

constexpr text_id receive_all = 52;
constexpr text_id ask_all_fit = 181, told_all_fit = 182, ask_some_fit = 183, told_some_fit = 184;
constexpr text_id nothing_delivered = 185, storage_full = 186;

/// A row that moves its item from its list to `to`.
class moving_row_t : public belongings_item_data_t {
public:
    moving_row_t(system_t* system, const data::item_t& item, item_store from, item_store to,
                 std::int32_t index, std::int32_t focus_mode)
        : belongings_item_data_t(system, item, from, index), to(to), focus_mode(focus_mode)
    {
    }

    void on_focus(pieces_t& pieces) const override { describe(pieces, focus_mode); }

    result_id decide(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&,
                     bool) const override
    {
        io_t& io = *system->io;
        if (!io.can_move_item(store, to, index)) {
            sound::play_se(sound::cue::refuse);
            return result_id::refused;
        }
        const bool whole_stack = input_snapshot().shiftDown();
        const result_id result = io.move_item(store, to, index, whole_stack);
        sound::play_se(result == result_id::refused ? sound::cue::refuse : sound::cue::decide);
        return result;
    }

    std::unique_ptr<itemlike_data_t> clone() const override
    {
        return std::make_unique<moving_row_t>(*this);
    }

    item_store to;
    std::int32_t focus_mode;
};

std::uint32_t count_of(item_store store)
{
    return static_cast<std::uint32_t>(data::item_list(store).size());
}
std::uint32_t capacity_of(item_store store)
{
    return static_cast<std::uint32_t>(data::item_list(store).limit);
}

/// The three lists differ in where their items go, their names and their captions.
class moving_plugin_t : public belongings_plugin_t {
public:
    moving_plugin_t(system_t& system, item_store from, item_store to, text_id title_id)
        : belongings_plugin_t(system, from), to(to), title_id(title_id)
    {
    }

    int menu_width() const override { return 337; }
    void on_attach(position_t& position) override
    {
        position = centred_list_position(menu_width());
    }
    wstring_t title() const override { return bt_menu_text(title_id); }
    /// How full the list that the items go to is, in `caption_id`'s words.
    wstring_t destination_caption(text_id caption_id) const
    {
        return FormatString(bt_menu_text(caption_id), count_of(to), capacity_of(to));
    }
    bool has_all_row() const override { return true; }
    bool alt_row_style() const override { return true; }
    bool digit_registers_shortcut() const override { return store == item_store::bag; }
    bool rebuild_on_switch(const itemlike_menu_t& menu) const override
    {
        return store == item_store::bag && belongings_plugin_t::rebuild_on_switch(menu);
    }
    std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item,
                                              std::int32_t index) override
    {
        const std::int32_t mode = store == item_store::bag ? item_data_t::automatic
                                                           : item_data_t::put_on;
        return std::make_unique<moving_row_t>(system, item, store, to, index, mode);
    }

    item_store to;
    text_id title_id;
};

/// The party's items, each put into the storage when chosen.
struct entrust_menu_t {
    using data_t = moving_row_t;
    class plugin_t : public moving_plugin_t {
    public:
        explicit plugin_t(system_t& system)
            : moving_plugin_t(system, item_store::bag, item_store::storage, 47)
        {
        }
        wstring_t caption() const override { return destination_caption(146); }
    };
};

/// The storage, each item taken back into the party's when chosen.
struct withdraw_menu_t {
    using data_t = moving_row_t;
    class plugin_t : public moving_plugin_t {
    public:
        explicit plugin_t(system_t& system)
            : moving_plugin_t(system, item_store::storage, item_store::bag, 48)
        {
        }
        wstring_t caption() const override { return destination_caption(145); }
    };
};

/// The deliveries, with a first row that sends all of them to the storage.
struct delivery_menu_t {
    using data_t = moving_row_t;
    class plugin_t;
};

class delivery_menu_t::plugin_t : public moving_plugin_t {
public:
    explicit plugin_t(system_t& system)
        : moving_plugin_t(system, item_store::delivery, item_store::bag, 49)
    {
    }

    int row_count() const override { return moving_plugin_t::row_count() + 1; }
    int menu_width() const override { return 374; }
    wstring_t caption() const override
    {
        return FormatString(bt_menu_text(147), count_of(item_store::bag),
                            capacity_of(item_store::bag), count_of(item_store::storage),
                            capacity_of(item_store::storage));
    }

    void populate(widget::menu::menu_t& widget, itemlike_menu_t& menu) override
    {
        const bool enabled = !nothing_to_receive() && !blocked();
        widget.add_pair_item(special_row_text() + bt_menu_text(receive_all), u"",
                             any::CAny::of(text_payload_t{receive_all, enabled}),
                             enabled ? command_colour::white : command_colour::grey);
        moving_plugin_t::populate(widget, menu);
    }

    result_id decide(text_id id, bool flag, const inputter::state_t& state, itemlike_menu_t& menu,
                     pieces_t& focus_pieces) override
    {
        if (id != receive_all)
            return moving_plugin_t::decide(id, flag, state, menu, focus_pieces);
        if (!flag) {
            if (!nothing_to_receive() && !blocked())
                return moving_plugin_t::decide(id, flag, state, menu, focus_pieces);
            sound::play_se(sound::cue::refuse);
            Interface::make_notice_msgbox_by_id(
                *system, nothing_to_receive() ? nothing_delivered : storage_full, {});
            return result_id::stay;
        }
        ask(menu);
        return result_id::stay;
    }

private:
    static bool nothing_to_receive() { return data::item_list(item_store::delivery).empty(); }

    /// The storage is full, and no delivery merges into a stack there.
    static bool blocked()
    {
        const data::item_list_t& storage = data::item_list(item_store::storage);
        return !storage.has_room() &&
               !storage.try_absorb(data::item_list(item_store::delivery)).moved;
    }

    void ask(itemlike_menu_t& menu)
    {
        const bool all_fit = data::item_list(item_store::storage)
                                 .try_absorb(data::item_list(item_store::delivery))
                                 .emptied;
        sound::play_se(sound::cue::decide);
        const std::weak_ptr<itemlike_menu_t> held =
            std::dynamic_pointer_cast<itemlike_menu_t>(menu.self.lock());
        system_t* visit = system;
        Interface::make_query_msgbox_default(
            *system, bt_menu_text(all_fit ? ask_all_fit : ask_some_fit),
            [visit, held, all_fit](bool yes) { answer(*visit, held, all_fit, yes); }, true);
    }

    static void answer(system_t& visit, const std::weak_ptr<itemlike_menu_t>& held, bool all_fit,
                       bool yes)
    {
        if (!yes) {
            refocus(held);
            return;
        }
        data::item_list_for_change(item_store::storage)
            .absorb(data::item_list_for_change(item_store::delivery));
        if (const auto menu = held.lock())
            menu->refresh();
        Interface::make_notice_msgbox_by_id(visit, all_fit ? told_all_fit : told_some_fit,
                                            [held] { refocus(held); });
    }

    static void refocus(const std::weak_ptr<itemlike_menu_t>& held)
    {
        const auto menu = held.lock();
        if (!menu)
            return;
        menu->retire_pieces();
        menu->push_focus();
        menu->notify_selection();
    }
};

} // namespace

std::unique_ptr<itemlike_plugin_t> make_entrust_plugin(system_t& system)
{
    return std::make_unique<entrust_menu_t::plugin_t>(system);
}

std::unique_ptr<itemlike_plugin_t> make_withdraw_plugin(system_t& system)
{
    return std::make_unique<withdraw_menu_t::plugin_t>(system);
}

std::unique_ptr<itemlike_plugin_t> make_delivery_plugin(system_t& system)
{
    return std::make_unique<delivery_menu_t::plugin_t>(system);
}

} // namespace pellmar::camp
