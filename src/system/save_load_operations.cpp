// What the player does on the slot list: deciding and cancelling, copying, moving and deleting,
// turning pages, and how an entry is drawn.

#include "system/save_load_menu.h"

#include "corex/app_settings.h"
#include "corex/clock.h"
#include "corex/format.h"
#include "corex/language/catalog.h"
#include "corex/product.h"
#include "device/font/font.h"
#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/state_guards.h"
#include "device/graphics/texture.h"
#include "device/input/input_snapshot.h"
#include "device/sound/sound_effects.h"
#include "save/slots.h"
#include "system/message_box.h"
#include "system/save_failure.h"
#include "ui/menu2/widgets.h"

namespace {

constexpr int ask_delete_text = 42;
constexpr int ask_copy_text = 43;
constexpr int first_operation_guide = 37;
constexpr unsigned ask_type = 0x10000004; // yes or no, without the sound of declining
constexpr unsigned notice_type = 0;
constexpr int warning_caption = 0xEC;
constexpr int manual_pages = 10;
constexpr std::array<int, 11> page_keys = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0',
                                           VK_OEM_MINUS};
constexpr std::size_t delete_key = 11;
/// How close two clicks come to be one quick pair.
constexpr double click_pair_seconds = 0.5;
constexpr D3DCOLOR destination_colour = 0xA0FF0000;
constexpr D3DCOLOR source_colour = 0x64C0FF00;
constexpr D3DCOLOR dragged_colour = 0xA0000000;
constexpr D3DCOLOR current_colour = 0x6400FFA0;

/// The tab of the page that shows a slot.
int page_of(int slot)
{
    return slot == save_slot::suspend ? 11 : slot / 10;
}
constexpr D3DCOLOR guidance_colour = 0xFFC8FFFF;
constexpr std::array<D3DCOLOR, 5> field_colours = {0xFFFFFFFF, 0xFFC0FFC0, 0xFFFFFFFF,
                                                   0xFFFFFF80, 0xFFFFFF80};
/// The date goes without an outline.
constexpr std::array<D3DCOLOR, 5> field_outlines = {0xFF000000, 0xFF000000, 0xFF000000, 0,
                                                    0xFF000000};
constexpr D3DCOLOR refused_item_colour = 0xFF808080;
constexpr D3DCOLOR disabled_text_colour = 0xFF7F7F7F;
constexpr D3DCOLOR disabled_outline_colour = 0xFF303030;

void play(const char16_t* cue)
{
    pellmar::sound::play_se(cue);
}

std::u16string saveload_text(int number)
{
    return std::u16string(catalog_text(catalog_t::saveload, number));
}

void ask(bool group, const std::u16string& question, std::function<void(int)> answer)
{
    // Asked under the game's own name, as the questions of quitting and returning are.
    const std::u16string title = GetVersionStrings().title;
    push_toplevel_menu<messagebox_t>(group, question.c_str(), title.c_str(), ask_type,
                                     std::move(answer));
}

/// A copy or move that could not be made is told in a notice, with its cause where it is known.
void tell_failure(bool group, bool moved)
{
    const std::u16string text = slot_change_failure_text(moved);
    const std::u16string caption(catalog_text(catalog_t::system, warning_caption));
    push_toplevel_menu<messagebox_t>(group, text.c_str(), caption.c_str(), notice_type, [](int) {});
}

std::u16string slot_title(int slot)
{
    const SlotInfo& info = SlotTable.slots[static_cast<std::size_t>(slot)];
    return info.valid ? PlainSlotTitle(info.header.title_text()) : std::u16string();
}

bool slot_has_data(int slot)
{
    return slot >= 0 && slot < save_slot::count && SlotTable.slots[slot].valid;
}

} // namespace

bool save_load_menu_t::SetOperation(int state, bool reload, int keep)
{
    if (state == operation_ && !reload && keep == -1)
        return false;
    operation_ = state;
    operation_source_ = keep;
    pending_slot_ = -1;
    pending_destination_ = -1;
    guidance_ = state == slot_operation::none ? guidance_text()
                                              : saveload_text(first_operation_guide + state - 1);
    if (reload) {
        UpdateSlotMenus(nullptr);
        RefreshSlotTable(false); // also where the window has no menu bar
        entries_.clear();
        FindNewestSlots();
    }
    entries_.clear();
    menu2::GridT cell{0, 0};
    if (menu2::CMenu2* grid = page_grid())
        cell = grid->GetCursorCell();
    for (auto& grid : grids_) {
        if (grid) {
            grid->on_select = {};
            grid->visible = false;
            grid->SetActive(false);
        }
    }
    grids_.clear();
    const int page = page_;
    page_ = -1;
    if (menu2::CMenu2* grid = ShowPage(page)) {
        grid->SetCursor(cell);
        grid->Activate();
    }
    return true;
}

void save_load_menu_t::on_decide(menu2::CMenu2& tabs, bool decided, const menu2::GridT* cell,
                                 bool /*alternate*/)
{
    if (!decided)
        return cancel();
    if (!cell || cell->x >= page_count_) {
        play(u"se003");
        return;
    }
    play(u"se001");
    if (menu2::CMenu2* grid = ShowPage(cell->x))
        grid->Activate();
    static_cast<void>(tabs);
}

void save_load_menu_t::cancel()
{
    if (drag_.active) {
        play(u"se003");
        return;
    }
    play(u"se002");
    using namespace slot_operation;
    switch (operation_) {
    case none: execute(-1); return;
    case copy_destination: SetOperation(copy_source, false, -1); return;
    case move_destination: SetOperation(move_source, false, -1); return;
    default: SetOperation(none, false, -1); return;
    }
}

void save_load_menu_t::decide_grid(menu2::CMenu2& /*grid*/, bool decided, const menu2::GridT* cell,
                                   bool by_pointer)
{
    if (!decided)
        return cancel();
    if (drag_.active || drag_just_ended_)
        return;
    // A click so soon after a delete was answered is the second of a pair meant for the answer.
    if (by_pointer && operation_ == slot_operation::erase && delete_answered_at_ >= 0.0 &&
        GetElapsedSeconds() - delete_answered_at_ < click_pair_seconds)
        return;
    if (!cell) {
        play(u"se003");
        return;
    }
    decide_slot(page_ * 10 + cell->x * 5 + cell->y);
}

void save_load_menu_t::decide_slot(int slot)
{
    const slot_entry_t* listed = entry(slot);
    if (!listed || !listed->selectable) {
        play(u"se003");
        return;
    }
    using namespace slot_operation;
    switch (operation_) {
    case none: execute(slot); return;
    case copy_source:
    case move_source:
        play(SetOperation(operation_ == copy_source ? copy_destination : move_destination, false,
                          slot)
                 ? u"se001"
                 : u"se003");
        return;
    case erase: ask_delete(slot, erase); return;
    case copy_destination: copy_to(slot, copy_source); return;
    case move_destination: move_to(slot, move_source); return;
    default: return;
    }
}

void save_load_menu_t::ask_delete(int slot, int back_to)
{
    if (!slot_has_data(slot)) {
        play(u"se003");
        return;
    }
    play(u"se001");
    const std::u16string question =
        format_text(saveload_text(ask_delete_text), slot + 1, slot_title(slot));
    const std::weak_ptr<save_load_menu_t> weak =
        std::static_pointer_cast<save_load_menu_t>(shared_from_this());
    ask(group(), question, [weak, slot, back_to](int answer) {
        const auto screen = weak.lock();
        if (!screen)
            return;
        screen->delete_answered_at_ = GetElapsedSeconds();
        // The question has no sound of its own for declining: the screen plays it.
        play(answer == 6 ? (DeleteSlot(slot) ? u"se001" : u"se003") : u"se002");
        screen->SetOperation(back_to, true, -1);
    });
}

bool save_load_menu_t::refuses_destination(int slot, std::optional<int> after_drag)
{
    const int source = operation_source_;
    if (!slot_has_data(source)) {
        play(u"se003");
        if (after_drag)
            SetOperation(*after_drag, false, -1);
        return true;
    }
    if (slot == source) {
        play(u"se002");
        SetOperation(after_drag.value_or(slot_operation::none), false, -1);
        return true;
    }
    if (!save_slot::is_manual(slot)) {
        play(u"se003");
        SetOperation(after_drag.value_or(slot_operation::none), false, -1);
        return true;
    }
    return false;
}

void save_load_menu_t::copy_to(int slot, int back_to, bool dragged)
{
    const int source = operation_source_;
    if (refuses_destination(slot, dragged ? std::optional(back_to) : std::nullopt))
        return;
    const auto copy = [this, slot, source, back_to, dragged] {
        if (CopySlot(slot, source)) {
            play(u"se001");
            SetOperation(back_to, true, -1);
        } else {
            play(u"se003");
            if (dragged)
                SetOperation(back_to, true, -1);
            else
                SetOperation(slot_operation::copy_destination, true, source);
            tell_failure(group(), false);
        }
    };
    if (!slot_has_data(slot))
        return copy();
    play(u"se001");
    pending_destination_ = slot;
    const std::u16string question = format_text(saveload_text(ask_copy_text), slot + 1,
                                                slot_title(slot), source + 1, slot_title(source));
    const std::weak_ptr<save_load_menu_t> weak =
        std::static_pointer_cast<save_load_menu_t>(shared_from_this());
    ask(group(), question, [weak, copy, back_to, dragged](int answer) {
        const auto screen = weak.lock();
        if (!screen)
            return;
        screen->pending_destination_ = -1;
        if (answer == 6) {
            copy();
            return;
        }
        play(u"se002");
        if (dragged)
            screen->SetOperation(back_to, false, -1);
    });
}

void save_load_menu_t::move_to(int slot, int back_to, bool dragged)
{
    const int source = operation_source_;
    if (refuses_destination(slot, dragged ? std::optional(back_to) : std::nullopt))
        return;
    if (SwapSlots(slot, source)) {
        play(u"se001");
        SetOperation(back_to, true, -1);
    } else {
        play(u"se003");
        if (dragged)
            SetOperation(back_to, true, -1);
        else
            SetOperation(slot_operation::move_destination, true, source);
        tell_failure(group(), true);
    }
}

void save_load_menu_t::decide_mode_tab(bool decided, const menu2::GridT* cell)
{
    if (!decided || !cell)
        return cancel();
    const menu2::CMenu2Item* item = mode_tabs_->GetItem(*cell);
    const int id = item ? item->GetValue() : -1;
    if (id == 5)
        return cancel();
    const bool current = (id == 1) == (mode() == save_load_mode::save);
    if (current) {
        if (operation_ != slot_operation::none) {
            play(u"se001");
            SetOperation(slot_operation::none, false, -1);
        } else {
            play(u"se003");
        }
        return;
    }
    if (!mode_switch_available_) {
        play(u"se003");
        return;
    }
    switch_mode();
}

void save_load_menu_t::decide_operation(bool decided, const menu2::GridT* cell)
{
    if (!decided || !cell)
        return cancel();
    const menu2::CMenu2Item* item = operations_->GetItem(*cell);
    play(item && SetOperation(item->GetValue(), false, -1) ? u"se001" : u"se003");
}

void save_load_menu_t::turn_page(int by, bool repeat, bool wrap)
{
    int page = page_ + by;
    if (page < 0 || page >= page_count_) {
        if (repeat || !wrap)
            return;
        page = (page + page_count_) % page_count_;
    }
    if (menu2::CMenu2* grid = ShowPage(page))
        grid->Activate();
}

menu2::Input_ID save_load_menu_t::filter_wheel(menu2::Input_ID id, bool repeat)
{
    // On every menu of the screen the wheel turns the pages, and does not come round again.
    if (id != menu2::Input_ID::wheel_up && id != menu2::Input_ID::wheel_down)
        return id;
    turn_page(id == menu2::Input_ID::wheel_up ? -1 : 1, repeat, false);
    return menu2::Input_ID::swallowed;
}

menu2::Input_ID save_load_menu_t::filter_input(menu2::CMenu2& menu, menu2::Input_ID id,
                                               bool repeat)
{
    using menu2::Input_ID;
    const bool on_grid = &menu == page_grid();
    switch (id) {
    case Input_ID::page_up:
    case Input_ID::page_left: turn_page(-1, repeat); return Input_ID::swallowed;
    case Input_ID::page_down:
    case Input_ID::page_right: turn_page(1, repeat); return Input_ID::swallowed;
    case Input_ID::top:
    case Input_ID::first_column: ShowPage(0); return Input_ID::swallowed;
    case Input_ID::bottom:
    case Input_ID::last_column:
        // The last tab's page: on the save screen it lies past the pages it shows.
        ShowPage(last_tab_page());
        return Input_ID::swallowed;
    case Input_ID::previous:
    case Input_ID::next: switch_focus(menu, id == Input_ID::next); return Input_ID::swallowed;
    default: break;
    }
    if (&menu == &this->menu())
        return filter_tab_input(id, repeat);
    if (!on_grid)
        return id;
    const menu2::GridT cell = menu.GetCursorCell();
    // A cell that holds no slot is the page's edge, as the cells past its last slot are.
    const auto edge = [&](int dx, int dy) {
        return !holds_slot(page_, {cell.x + dx, cell.y + dy});
    };
    const auto turn_to = [&](int way, int column) {
        turn_page(way, repeat);
        if (menu2::CMenu2* grid = page_grid()) {
            const menu2::GridT at = slot_near(page_, {column, cell.y});
            grid->SetCursorAt(at.x, at.y);
        }
        return Input_ID::swallowed;
    };
    if (id == Input_ID::left && (cell.x == 0 || edge(-1, 0)))
        return turn_to(-1, 1);
    if (id == Input_ID::right && (cell.x == 1 || edge(1, 0)))
        return turn_to(1, 0);
    if ((id == Input_ID::up && (cell.y == 0 || edge(0, -1))) ||
        (id == Input_ID::down && (cell.y == 4 || edge(0, 1)))) {
        if (!repeat)
            this->menu().Activate();
        return Input_ID::swallowed;
    }
    return id;
}

/// The tab row lies above the slots: across it the pages turn, and down or up is the grid again.
menu2::Input_ID save_load_menu_t::filter_tab_input(menu2::Input_ID id, bool repeat)
{
    using menu2::Input_ID;
    if (id == Input_ID::left || id == Input_ID::right) {
        turn_page(id == Input_ID::left ? -1 : 1, repeat);
        menu().Activate();
        return Input_ID::swallowed;
    }
    if (id != Input_ID::up && id != Input_ID::down)
        return id;
    // A held key stays on the tabs rather than running round through the grid.
    menu2::CMenu2* const grid = page_grid();
    if (grid && !repeat) {
        const menu2::GridT at = slot_near(page_, {grid->GetCursorCell().x, id == Input_ID::down ? 0 : 4});
        grid->SetCursorAt(at.x, at.y);
        grid->Activate();
    }
    return Input_ID::swallowed;
}

/// Between the slots, the mode tabs and the operations: `next` goes towards the operations.
void save_load_menu_t::switch_focus(menu2::CMenu2& from, bool next)
{
    menu2::CMenu2* const grid = page_grid();
    menu2::CMenu2* const tabs = mode_tabs_.get();
    menu2::CMenu2* const operations = operations_ ? operations_.get() : nullptr;
    menu2::CMenu2* to = nullptr;
    if (&from == tabs)
        to = next ? grid : (operations ? operations : grid);
    else if (&from == operations)
        to = next ? tabs : grid;
    else
        to = next ? (operations ? operations : tabs) : tabs;
    if (to)
        to->Activate();
}

void save_load_menu_t::read_shortcut_keys()
{
    const InputSnapshot& input = input_snapshot();
    for (std::size_t i = 0; i < keys_held_.size(); ++i) {
        const int key = i < page_keys.size() ? page_keys[i] : VK_DELETE;
        const bool down = input.keyDown(key);
        const bool pressed = down && !keys_held_[i];
        keys_held_[i] = down;
        if (!pressed)
            continue;
        if (i < page_keys.size()) {
            const int page = static_cast<int>(i);
            if (page < page_count_ && menu().IsActive()) {
                play(u"se001");
                ShowPage(page);
            }
        } else if (!port_ && !drag_.active && page_grid() && page_grid()->IsFocused()) {
            const menu2::GridT cell = page_grid()->GetCursorCell();
            const int slot = page_ * 10 + cell.x * 5 + cell.y;
            if ((save_slot::is_manual(slot) || slot == save_slot::suspend) && slot_has_data(slot))
                ask_delete(slot, operation_);
            else
                play(u"se003");
        }
    }
}

void save_load_menu_t::draw_header(const menu2::CMenu2& /*menu*/, bool mask_pass)
{
    if (mask_pass)
        return;
    const pellmar::graphic::state_guard_t states;
    if (header_image_) {
        const D3DXVECTOR2 at = header_position();
        const D3DXVECTOR2 size = header_size();
        D3DTexture::DrawQuad(header_image_.get(), {at.x, at.y, at.x + size.x, at.y + size.y});
    }
    if (guidance_font_ && !guidance_.empty()) {
        const SIZE size = guidance_font_->Measure(guidance_);
        const int x = static_cast<int>(AppSettings.ScreenWidth * 0.55f) - size.cx / 2;
        const int y = static_cast<int>(layout_.guidance.y);
        static constexpr D3DXVECTOR2 around[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                                 {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
        guidance_font_->color = 0xFF000000;
        guidance_font_->Draw(x, y, around, guidance_);
        guidance_font_->color = guidance_colour;
        guidance_font_->Draw(x, y, guidance_);
    }
    if (bin_image_) {
        const RECTF bin{static_cast<float>(bin_rect_.left), static_cast<float>(bin_rect_.top),
                        static_cast<float>(bin_rect_.right), static_cast<float>(bin_rect_.bottom)};
        D3DTexture::DrawQuad(bin_image_.get(), bin);
    }
}

namespace {

/// A text with its outline: a faint ring two pixels out, then a full one a pixel out.
void draw_outlined(D3DFont& font, int x, int y, std::u16string_view text, D3DCOLOR colour,
                   D3DCOLOR outline)
{
    static constexpr D3DXVECTOR2 far_ring[] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}};
    static constexpr D3DXVECTOR2 near_ring[] = {{-1, 0}, {1, 0},  {0, -1}, {0, 1},
                                                {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    if (outline != 0) {
        font.color = (outline & 0xFFFFFF) | ((outline >> 24) / 3) << 24;
        font.Draw(x, y, far_ring, text);
        font.color = outline;
        font.Draw(x, y, near_ring, text);
    }
    font.color = colour;
    font.Draw(x, y, text);
}

} // namespace

void save_load_menu_t::draw_entry(const menu2::CMenu2& /*grid*/,
                                  const menu2::CMenu2Item::SDrawParam& param, bool dragged)
{
    if (!param.item)
        return;
    const slot_entry_t* listed = entry(param.item->GetValue());
    if (!listed || !listed->exists)
        return;
    const pellmar::graphic::state_guard_t states;
    const float left = param.left;
    const float top = param.top;
    const int slot = listed->slot;
    // A screen covered by a newer menu draws its slots greyed.
    const bool greyed = param.state == menu2::CMenu2Item::covered;
    const RECTF cell{left, top, left + param.width, top + param.height};
    const auto fill = [&](D3DCOLOR colour) {
        D3D_ColorFill(&cell, listed->selectable ? colour : menu2::DimColour(colour));
    };
    if (dragged) {
        fill(dragged_colour);
    } else if (slot == pending_destination_ || slot == operation_source_ || slot == pending_slot_) {
        const pellmar::graphic::blend_guard additive(
            pellmar::graphic::raw_blend_t{.sourceBlend = D3DBLEND_SRCALPHA, .destinationBlend = D3DBLEND_ONE});
        fill(slot == pending_destination_ ? destination_colour : source_colour);
    }
    if (listed->picture)
        draw_picture(*listed, left, top, dragged, greyed);
    for (int field = 0; field < 5; ++field) {
        D3DFont* font = field_fonts_[field].get();
        if (!font || listed->texts[field].empty())
            continue;
        const int x = static_cast<int>(left + listed->positions[field].x);
        const int y = static_cast<int>(top + listed->positions[field].y);
        const D3DCOLOR item_colour = listed->selectable ? 0xFFFFFFFF : refused_item_colour;
        const D3DCOLOR colour = greyed                      ? disabled_text_colour
                                : item_colour != 0xFFFFFFFF ? item_colour
                                                            : field_colours[field];
        const D3DCOLOR outline = greyed ? disabled_outline_colour : field_outlines[field];
        draw_outlined(*font, x, y, listed->texts[field], colour, outline);
    }
    if (listed->label_image) {
        const D3DTexture& label = *listed->label_image;
        const float scale = static_cast<float>(layout_.u / 1.25f);
        const float x = left + layout_.picture_margin;
        const float bottom = top + layout_.picture_margin + layout_.picture_height;
        D3DApp::Device().SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        D3DApp::Device().SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        D3DTexture::DrawQuad(&label, {x, bottom - label.sourceHeight * scale,
                                      x + label.sourceWidth * scale, bottom});
    }
}

void save_load_menu_t::draw_picture(const slot_entry_t& listed, float left, float top,
                                    bool dragged, bool greyed)
{
    using pellmar::graphic::device_render_state_guard;
    using pellmar::graphic::device_sampler_state_guard;
    // A picture that was taken small keeps its pixels sharp, and so has no smaller copies.
    const bool sharp = listed.picture_flag;
    const std::uint32_t filter = sharp ? D3DTEXF_POINT : D3DTEXF_LINEAR;
    const std::uint32_t mip_filter = AppSettings.MipMap != 0 && !sharp ? D3DTEXF_POINT : D3DTEXF_NONE;
    const device_sampler_state_guard samplers[] = {
        {0, D3DSAMP_MINFILTER, filter},        {0, D3DSAMP_MAGFILTER, filter},
        {0, D3DSAMP_MIPFILTER, mip_filter},    {0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP},
        {0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP},
    };
    const device_render_state_guard depth[] = {{D3DRS_ZWRITEENABLE, 0},
                                               {D3DRS_ZFUNC, D3DCMP_ALWAYS}};
    const bool dim = (!listed.selectable && listed.has_data) || dragged || drag_.active;
    const double grey = (greyed ? 128 : 255) * (dim ? 0.4 : 1.0);
    const auto alpha = static_cast<std::uint32_t>(255 * (dragged ? 0.5 : 1.0));
    const auto level = static_cast<std::uint32_t>(grey);
    const D3DCOLOR shade = alpha << 24 | level << 16 | level << 8 | level;
    const float x = left + layout_.picture_left;
    const float y = top + layout_.picture_margin;
    D3DTexture::DrawQuad(listed.picture.get(),
                         {x, y, x + layout_.picture_width, y + layout_.picture_height}, nullptr,
                         shade);
}

void save_load_menu_t::draw_marked_item(const menu2::CMenu2& menu,
                                        const menu2::CMenu2Item::SDrawParam& param)
{
    if (!param.item)
        return;
    using namespace slot_operation;
    const int value = param.item->GetValue();
    D3DCOLOR background = 0;
    if (&menu == &this->menu()) {
        if (value == page_)
            background = current_colour;
        else if (operation_source_ >= 0 && value == page_of(operation_source_))
            background = source_colour;
    } else if (&menu == operations_.get()) {
        const bool copying = operation_ == copy_source || operation_ == copy_destination;
        const bool moving = operation_ == move_source || operation_ == move_destination;
        if ((value == copy_source && copying) || (value == move_source && moving) ||
            (value == erase && operation_ == erase))
            background = current_colour;
    }
    if (background) {
        const pellmar::graphic::state_guard_t states;
        const pellmar::graphic::blend_guard additive(pellmar::graphic::raw_blend_t{
            .sourceBlend = D3DBLEND_SRCALPHA, .destinationBlend = D3DBLEND_ONE});
        const RECTF cell{param.left, param.top, param.left + param.width,
                         param.top + param.height};
        D3D_ColorFill(&cell, background);
    }
    if (background != current_colour)
        return menu2::CMenu2Item::CDefaultDraw{}(menu, param);
    // The current page and the operation under way are written in black on their mark.
    const auto colours = param.item->colours;
    param.item->colours.fill(0xFF000000);
    menu2::CMenu2Item::CDefaultDraw{}(menu, param);
    param.item->colours = colours;
}
