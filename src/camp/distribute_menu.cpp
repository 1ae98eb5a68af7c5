#include "camp/distribute_menu.h"

#include "battle/interface/hud/message_box.h"
#include "camp/money_viewer.h"
#include "camp/plain_balloons.h"
#include "camp/system.h"
#include "camp/valet_balloon.h"
#include "camp/valet_change.h"
#include "camp/valet_tables.h"
#include "camp/youkon_sub_menu.h"
#include "corex/app_settings.h"
#include "corex/format.h"
#include "corex/numbers.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "data/valet/youkon.h"
#include "device/font/font.h"
#include "device/sound/sound_effects.h"
#include "ui/menu2/grid_menu.h"
#include "ui/menu2/input_event.h"
#include "ui/menu2/menu_item.h"
#include "ui/menu2/widgets.h"
#include "ui/widget/menu/menu.h"

#include <algorithm>
#include <cmath>

// The grid's events and the menu's turn at the input: the grid's callbacks queue the cells that
// were chosen, and the menu works through the queue when the input reaches it.

namespace pellmar::camp {
namespace {

using menu2::Input_ID;
namespace item_flag = menu2::item_flag;

constexpr int columns = 9;
constexpr int part_rows = 3;
constexpr int confirm_row = 3;
constexpr int cancel_row = 4;
constexpr std::int32_t step = 5;

namespace text {
constexpr text_id add = 9;
constexpr text_id take_back = 12;
constexpr text_id cancel = 43;
constexpr text_id confirm = 57;
constexpr text_id too_little_money = 114;
constexpr text_id question = 153;
constexpr text_id first_refusal = 159; ///< Reasons 1 to 5 in turn.
constexpr text_id first_part = 206;
} // namespace text

constexpr std::uint32_t empty_filler = 0x20018;
constexpr std::uint32_t confirm_text_flags = 0x0C000000 | item_flag::centre;
constexpr D3DCOLOR enabled = 0xFFFFFFFF;
constexpr D3DCOLOR disabled = 0xFF808080;

/// The grid's command number of an input.
std::int32_t id(Input_ID input)
{
    return static_cast<std::int32_t>(input);
}

distribute_menu_t::datum_t* datum_at(menu2::CMenu2& grid, int column, int row)
{
    menu2::CMenu2Item* item = grid.GetItemAt(column, row);
    return item ? item->payload.get<distribute_menu_t::datum_t>() : nullptr;
}

menu2::CMenu2Item cell(std::uint32_t flags, std::u16string text, D3DCOLOR outline,
                       std::optional<distribute_menu_t::datum_t> datum = {})
{
    menu2::CMenu2Item item(flags, std::move(text), datum ? any::CAny::of(*datum) : any::CAny{});
    item.SetOutline(outline);
    return item;
}

/// Gives the cells of `row` from column `from` to `to` the reason, white when they can act.
void set_reason(menu2::CMenu2& grid, int from, int to, int row, std::int32_t reason)
{
    for (int column = from; column <= to; ++column) {
        menu2::CMenu2Item* item = grid.GetItemAt(column, row);
        if (auto* datum = item ? item->payload.get<distribute_menu_t::datum_t>() : nullptr) {
            datum->reason = reason;
            item->SetColour(reason == -1 ? enabled : disabled);
        }
    }
}

/// The confirm row acts with -1; its text is yellow then.
void set_confirm_state(menu2::CMenu2& grid, std::int32_t reason)
{
    set_reason(grid, 0, columns - 1, confirm_row, reason);
    if (menu2::CMenu2Item* label = grid.GetItemAt(4, confirm_row))
        label->SetColour(reason == -1 ? 0xFFFFFF00 : disabled);
}

bool cell_enabled(menu2::CMenu2& grid, int column, int row)
{
    const distribute_menu_t::datum_t* datum = datum_at(grid, column, row);
    return datum && datum->reason == -1;
}

/// Column ≤ 5 goes to the add group's middle, the rest to the take-back group's.
void snap_cursor(menu2::CMenu2& grid)
{
    const menu2::GridT at = grid.GetCursorCell();
    grid.SetCursorAt(at.x <= 5 ? 4 : 7, at.y, false);
}

std::u16string menu_text(text_id number)
{
    return std::u16string(bt_menu_text(number).view());
}

void refuse(system_t& system, std::int32_t reason)
{
    sound::play_se(u"se003");
    if (reason >= 1 && reason <= 5)
        Interface::make_notice_msgbox_by_id(system, text::first_refusal + reason - 1, {});
}

} // namespace

distribute_menu_t::distribute_menu_t(const std::shared_ptr<distribute_menu_t>& self,
                                     system_t& system, const chain_t& ancestors,
                                     std::int32_t valet_id)
    : menu_node_t(self, system, ancestors), valet_id(valet_id)
{
    build();
}

distribute_menu_t::~distribute_menu_t()
{
    info_parts.clear();
    preview_parts.clear();
    queue.clear();
}

bool distribute_menu_t::attach(bool first)
{
    if (first)
        if (const auto locked = std::dynamic_pointer_cast<distribute_menu_t>(self.lock()))
            register_input_node(*system, std::static_pointer_cast<inputter::node_t>(locked));
    return menu_node_t::attach(first);
}

void distribute_menu_t::build()
{
    build_widget(25, {}, -1, -1, 0,
                 [this](widget::menu::menu_t& widget, position_restorer_t::store_t&) {
                     build_grid(widget);
                 });
}

void distribute_menu_t::build_grid(widget::menu::menu_t& widget)
{
    menu2::CMenu2& grid = widget.grid();
    const D3DCOLOR outline = widget.item_outline;
    grid.SetColumnCount(columns);
    grid.SetCellSize({0.0f, grid.GetCellSize().y});
    auto name = cell(item_flag::label, std::u16string(bt_name(valet_id).view()), 0xFF000000);
    name.SetColour(0xFF00FFFF);
    grid.SetColumnHead(std::move(name), 0);
    auto total = cell(item_flag::label | item_flag::right, {}, 0xFF000000);
    total.SetColour(0xFF00FFFF);
    grid.SetColumnHead(std::move(total), columns - 1);
    grid.SetCursorAppearance(std::make_shared<CCursorAppearance>());

    const auto put = [&grid](int column, menu2::CMenu2Item item) {
        const menu2::CMenu2::BuildColumnScope scope(grid, column);
        grid.Append(std::move(item));
    };
    for (std::int32_t row = 0; row < part_rows; ++row) {
        put(1, cell(item_flag::skipped | item_flag::decide_without_cell,
                    menu_text(text::first_part + row), outline));
        const datum_t add{2, row, -1};
        put(3, cell(item_flag::centre, {}, outline, add));
        put(4, cell(item_flag::centre, menu_text(text::add), outline, add));
        put(5, cell(item_flag::centre, {}, outline, add));
        const datum_t take{1, row, -1};
        put(6, cell(item_flag::right, {}, outline, take));
        put(7, cell(item_flag::centre, menu_text(text::take_back), outline, take));
        put(8, cell(item_flag::centre, {}, outline, take));
    }
    for (int column = 0; column < columns; ++column) {
        const menu2::CMenu2::BuildColumnScope scope(grid, column);
        while (grid.GetBuildColumnSize() < part_rows)
            grid.Append(cell(empty_filler, {}, outline));
    }
    const auto add_command_row = [&](std::int32_t kind, text_id label) {
        for (int column = 0; column < columns; ++column) {
            const bool text_cell = column == 4;
            put(column, cell(text_cell ? confirm_text_flags : item_flag::centre,
                             text_cell ? menu_text(label) : std::u16string{}, outline,
                             datum_t{kind, -1, -1}));
        }
    };
    add_command_row(3, text::confirm);
    add_command_row(4, text::cancel);

    install_grid_callbacks(widget);
    first_fill = true;
    update_cells(true);
}

void distribute_menu_t::install_grid_callbacks(widget::menu::menu_t& widget)
{
    const std::weak_ptr<camp::node_t> weak = self;
    const auto lock = [](const std::weak_ptr<camp::node_t>& node) {
        return std::dynamic_pointer_cast<distribute_menu_t>(node.lock());
    };
    menu2::CMenu2& grid = widget.grid();
    grid.on_cursor_moved = [weak, lock](menu2::CMenu2& menu, const menu2::GridT& at) {
        if (const auto node = lock(weak))
            node->on_grid_hover(menu, datum_at(menu, at.x, at.y));
    };
    grid.on_select = [weak, lock](menu2::CMenu2& menu, bool decided, const menu2::GridT* at,
                                  bool by_pointer) {
        if (const auto node = lock(weak))
            node->on_grid_decide(menu, decided, at, by_pointer);
    };
    // The menu reads each input as it came, before the wheel becomes a step of the cursor.
    grid.input_map = [weak, lock, inner = std::move(grid.input_map)](
                         menu2::CMenu2& menu, Input_ID input, bool repeat, bool by_pointer,
                         bool thumb_drag) {
        const auto node = lock(weak);
        if (!node)
            return Input_ID::none;
        if (const std::int32_t own = node->on_grid_command(menu, id(input), repeat, by_pointer))
            return static_cast<Input_ID>(own);
        return inner ? inner(menu, input, repeat, by_pointer, thumb_drag) : Input_ID::none;
    };
    // Nine columns of thirty design pixels each, wider where a part's name needs more than the
    // two cells it has beside the indent.
    widget.on_layout = [](menu2::CMenu2& menu) {
        float unit = round_half_even_f(30.000002f * static_cast<float>(AppSettings.display_scale));
        if (const std::shared_ptr<D3DFont>& font = menu.GetFont())
            for (std::int32_t row = 0; row < part_rows; ++row)
                if (const menu2::CMenu2Item* name = menu.GetItemAt(1, row)) {
                    const auto needed = static_cast<float>(font->Measure(name->text).cx) + 0.5f * unit;
                    unit = std::max(unit, std::ceil(needed * 0.5f));
                }
        const float width = columns * unit;
        const D3DXVECTOR2 size = menu.GetSize();
        if (size.x != width) {
            menu.SetSize({width, size.y});
            menu.Invalidate(menu2::CMenu2::metrics_dirty);
        }
    };
}

void distribute_menu_t::relayout()
{
    if (!widget)
        return;
    menu2::CMenu2& grid = widget->grid();
    grid.RefreshLayout();
    const menu2::GridT at = grid.GetCursorCell();
    on_grid_hover(grid, datum_at(grid, at.x, at.y));
}

void distribute_menu_t::update_cells(bool relayout_after)
{
    info_parts.clear();
    if (system->balloon_viewer)
        info_parts.push_back(
            valet_balloon_plain(*system->balloon_viewer, valet_id, valet_under_line::youkon));
    if (!widget)
        return;
    menu2::CMenu2& grid = widget->grid();
    const std::int32_t pool = data::get_ivalue(data::ivalue::youkon);
    const std::int32_t pend = pending[1] + pending[2] + pending[3];
    const std::int32_t current = data::valet_youkon(valet_id, data::youkon_total);
    const std::int32_t limit = data::valet_youkon_limit(valet_id, data::youkon_total);
    if (menu2::CMenu2Item* total = grid.GetColumnHeadAt(columns - 1))
        total->SetText(FormatString(u"%d / %d", current + pend, limit).view());

    const bool room = limit >= current + pend + step;
    const bool enough = pool >= pend + step;
    const std::int32_t add_reason = room && enough ? -1 : enough ? 2 : 1;
    std::array<std::int32_t, part_rows> take_reasons{};
    for (std::int32_t row = 0; row < part_rows; ++row) {
        const std::int32_t part = row + 1;
        const std::int32_t held = data::valet_youkon(valet_id, part);
        set_reason(grid, 3, 5, row, add_reason);
        take_reasons[row] = pending[part] >= step ? -1 : held >= 1 ? 3 : 4;
        set_reason(grid, 6, 8, row, take_reasons[row]);
        if (menu2::CMenu2Item* amount = grid.GetItemAt(6, row)) {
            amount->SetText(FormatString(u"%d  ", pending[part] + held).view());
            amount->colours = {0xFFFFFFFF, 0xFFFFFFFF, 0xFF7F7F7F};
            amount->Touch();
        }
    }
    set_confirm_state(grid, pend > 0 ? -1 : 5);

    if (std::exchange(first_fill, false)) {
        menu2::GridT target{8, cancel_row};
        if (add_reason == -1)
            target = {4, 0};
        else
            for (std::int32_t row = 0; row < part_rows; ++row)
                if (take_reasons[row] == -1) {
                    target = {7, row};
                    break;
                }
        grid.SetCursorAt(target.x, target.y, false);
        menu2::CWidgets::Instance().BringToFront(grid);
    }
    if (relayout_after)
        relayout();
}

std::int32_t distribute_menu_t::distribution_cost(const amounts_t& amounts) const
{
    if (!data::valet_exists(valet_id))
        return 0;
    std::int32_t cost = 0;
    for (std::int32_t part = 1; part <= 3; ++part)
        if (amounts[part] != 0)
            cost += data::compute_set_youkon_cost(
                valet_id, part, data::valet_youkon(valet_id, part) + amounts[part]);
    return cost;
}

void distribute_menu_t::on_grid_hover(menu2::CMenu2& grid, const datum_t* datum)
{
    pieces_t fresh;
    if (datum && (datum->kind == 1 || datum->kind == 2)) {
        const std::int32_t part = datum->index + 1;
        const std::int32_t delta = datum->reason != -1 ? 0 : datum->kind == 1 ? -step : step;
        amounts_t trial = pending;
        if (part >= 1 && part <= 3)
            trial[part] += delta;
        preview(distribution_cost(trial), trial, part, delta, 0, fresh);
    } else if (datum && datum->kind == 3) {
        preview(distribution_cost(pending), pending, 4, 0, 0, fresh);
    } else if (datum && datum->kind == 4) {
        preview(0, {}, 0, 0, text::cancel, fresh);
    }
    preview_parts.swap(fresh);

    // On a command row the highlight marks the single cell.
    if (auto* look = dynamic_cast<CCursorAppearance*>(grid.GetCursorAppearance().get())) {
        const bool command_row = datum && datum->kind >= 3;
        if (std::exchange(look->on_command_row, command_row) != command_row) {
            look->dirty = true;
            look->OnStateChanged();
            grid.RefreshLayout();
        }
    }
}

void distribute_menu_t::preview(std::int32_t cost, const amounts_t& values, std::int32_t part,
                                std::int32_t delta, std::int32_t help, pieces_t& pieces)
{
    if (auto* money = dynamic_cast<dynamic_money_viewer_t*>(system->money_viewer.get()))
        pieces.push_back(money->preview(-cost));
    if (auto* youkon = dynamic_cast<dynamic_youkon_viewer_t*>(system->money_viewer.get()))
        pieces.push_back(youkon->preview_youkon(-(values[1] + values[2] + values[3])));
    if (balloon_viewer_t* viewer = system->balloon_viewer.get())
        pieces.push_back(help == 0 ? valet_balloon_youkon_preview(*viewer, valet_id,
                                                                  values.data(), part, delta)
                                   : make_text_balloon(*viewer, help));
    if (part != 0)
        if (auto table = show_youkon_table(valet_id, part, values.data(), delta))
            pieces.push_back(std::move(table));
}

void distribute_menu_t::on_grid_decide(menu2::CMenu2& grid, bool decided,
                                       const menu2::GridT* at, bool flag)
{
    if (!decided) {
        queue.push_back({{4, -1, -1}, flag});
        return;
    }
    if (const datum_t* datum = at ? datum_at(grid, at->x, at->y) : nullptr) {
        queue.push_back({*datum, flag});
        return;
    }
    sound::play_se(u"se003");
}

bool distribute_menu_t::queue_cell(menu2::CMenu2& grid, bool flag)
{
    const menu2::GridT at = grid.GetCursorCell();
    const datum_t* datum = datum_at(grid, at.x, at.y);
    if (!datum)
        return false;
    queue.push_back({*datum, flag});
    return true;
}

void distribute_menu_t::add_repeatedly(menu2::CMenu2& grid, std::int32_t row,
                                       std::int32_t column, std::int32_t amount,
                                       std::int32_t rest_column)
{
    while (cell_enabled(grid, column, row)) {
        pending[row + 1] += amount;
        update_cells(false);
    }
    relayout();
    sound::play_se(u"se004");
    grid.SetCursorAt(rest_column, row, false);
}

std::int32_t distribute_menu_t::on_grid_command(menu2::CMenu2& grid, std::int32_t command,
                                             bool repeat, bool by_pointer)
{
    const menu2::GridT at = grid.GetCursorCell();
    const bool part_row = at.y >= 0 && at.y < part_rows;
    const bool flag = by_pointer || !repeat;
    const auto press = [&](std::int32_t amount) {
        pending[at.y + 1] += amount;
        update_cells(true);
        sound::play_se(u"se004");
    };
    switch (static_cast<Input_ID>(command)) {
    case Input_ID::up:
        if (at.y == confirm_row)
            snap_cursor(grid);
        return 0;
    case Input_ID::down:
        if (!repeat && at.y == grid.GetMaxColumnLength() - 1)
            snap_cursor(grid);
        return 0;
    case Input_ID::left:
    case Input_ID::right: {
        if (!part_row)
            return -1;
        const bool left = command == id(Input_ID::left);
        const int first = left ? 3 : 6;
        if (at.x < first || at.x > first + 2) {
            grid.SetCursorAt(left ? 5 : 6, at.y, false);
            return command;
        }
        return queue_cell(grid, flag) ? -1 : id(Input_ID::decide);
    }
    case Input_ID::page_up:
    case Input_ID::page_left: snap_cursor(grid); return id(Input_ID::top);
    case Input_ID::page_down:
    case Input_ID::page_right: return id(Input_ID::bottom);
    case Input_ID::top:
    case Input_ID::first_column:
        if (!part_row || repeat)
            return -1;
        add_repeatedly(grid, at.y, 4, step, 5);
        return id(Input_ID::left);
    case Input_ID::bottom:
    case Input_ID::last_column:
        if (!part_row || repeat)
            return -1;
        add_repeatedly(grid, at.y, 7, -step, 6);
        return id(Input_ID::right);
    case Input_ID::decide:
        if (!part_row)
            return 0;
        return queue_cell(grid, flag) ? -1 : 0;
    case Input_ID::wheel_up:
        if (part_row && cell_enabled(grid, 4, at.y))
            press(step);
        return -1;
    case Input_ID::wheel_down:
        if (part_row && cell_enabled(grid, 7, at.y))
            press(-step);
        return -1;
    default: return 0;
    }
}

void distribute_menu_t::on_input(const inputter::state_t& state)
{
    if (!state.pending || queue.empty())
        return;
    const auto hold = self.lock();
    std::int32_t refusal = -1;
    bool acted = false;
    bool command_seen = false;
    bool repetition_seen = false;
    while (!queue.empty() && !acted) {
        const record_t record = queue.front();
        queue.pop_front();
        const datum_t& datum = record.datum;
        if (datum.kind >= 0 && datum.kind <= 2) {
            if (datum.reason == -1 && datum.kind != 0 && datum.index >= 0 &&
                datum.index < part_rows) {
                pending[datum.index + 1] += datum.kind == 1 ? -step : step;
                update_cells(true);
                sound::play_se(u"se004");
                acted = true;
            } else if (!record.flag) {
                repetition_seen = true;
            }
        } else if (datum.kind == 3 || datum.kind == 4) {
            command_seen = true;
            if (datum.reason == -1) {
                acted = true;
                if (datum.kind == 3)
                    confirm();
                else
                    cancel(state, record.flag);
            }
        }
        if (!acted && datum.reason != -1 && refusal == -1)
            refusal = datum.reason;
    }
    if (acted) {
        queue.clear();
        state.consume();
        return;
    }
    // A held key that runs into a refusal says nothing.
    if (!command_seen && repetition_seen)
        return;
    refuse(*system, refusal);
}

void distribute_menu_t::confirm()
{
    const std::int32_t money = data::get_ivalue(data::ivalue::money);
    const std::int32_t cost = distribution_cost(pending);
    if (money < cost) {
        sound::play_se(u"se003");
        Interface::make_notice_msgbox_by_id(*system, text::too_little_money, {});
        return;
    }
    const std::weak_ptr<camp::node_t> weak = self;
    confirm_valet_change(
        *this, valet_id, text::question,
        [weak, cost, money] {
            if (const auto menu = std::dynamic_pointer_cast<distribute_menu_t>(weak.lock()))
                menu->apply_distribution(cost, money);
        },
        true);
}

void distribute_menu_t::apply_distribution(std::int32_t cost, std::int32_t money)
{
    play(*system, *this);
    const std::int32_t pend = pending[1] + pending[2] + pending[3];
    for (std::int32_t part = 1; part <= 3; ++part)
        if (pending[part] != 0 && data::valet_exists(valet_id))
            data::set_valet_youkon(valet_id, part,
                                   data::valet_youkon(valet_id, part) + pending[part]);
    data::sync_shared_youkon(valet_id);
    if (pend != 0) {
        const std::int32_t left = data::party_youkon() - pend;
        const std::int32_t limit = data::youkon_limit();
        data::set_ivalue(data::ivalue::youkon, limit < left ? limit : std::max(left, 0));
    }
    data::set_ivalue(data::ivalue::money, std::max(money - cost, 0));
    pending = {};
    preview_parts.clear(); // What they previewed has happened.
    if (system->money_viewer) {
        system->money_viewer->set_amount(counter_amount(system->money_viewer->kind));
        system->money_viewer->refresh();
    }
    // The valet's commands beside the grid offer taking back what it now holds.
    if (chain.size() >= 2)
        if (const auto commands =
                std::dynamic_pointer_cast<youkon_sub_menu_t>(chain[chain.size() - 2].lock()))
            commands->follow_youkon();
}

void distribute_menu_t::CCursorAppearance::OnStateChanged()
{
    if (cell.x != last_column || cell.y != last_row) {
        last_column = cell.x;
        last_row = cell.y;
        dirty = true;
    }
    menu2::CStandardCursorAppearance::OnStateChanged();
}

void distribute_menu_t::CCursorAppearance::Rebuild()
{
    menu2::CStandardCursorAppearance::Rebuild();
    if (on_command_row)
        return;
    const int middle = cell.x >= 3 && cell.x <= 5 ? 4 : cell.x >= 6 && cell.x <= 8 ? 7 : -1;
    if (middle < 0)
        return;
    const float width = size.x;
    const float shift = static_cast<float>(middle - cell.x) * width;
    box_ = {round_half_even_f(shift - width * 0.5f) - 0.5f, -0.5f,
            round_half_even_f(shift + width * 1.5f + 0.5f) - 0.5f,
            round_half_even_f(size.y + 0.5f) - 0.5f};
}

bool open_distribute_menu(menu_node_t& parent, std::int32_t valet_id)
{
    const auto menu = pre_shared::make<distribute_menu_t>(*parent.system, parent.chain, valet_id);
    return menu && menu->is_attached();
}

} // namespace pellmar::camp
