// The slot list: its menus, pages and entries, and the copy, move and delete operations.

#include "system/save_load_menu.h"

#include "adv/system_flags.h"
#include "corex/app_settings.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/format.h"
#include "corex/language/catalog.h"
#include "corex/log.h"
#include "device/font/font.h"
#include "device/graphics/application.h"
#include "device/graphics/texture.h"
#include "device/input/input_snapshot.h"
#include "device/sound/sound_effects.h"
#include "platform/clock.h"
#include "save/slots.h"
#include "system/message_box.h"
#include "ui/menu2/font_cache.h"
#include "ui/menu2/widgets.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

namespace text {
constexpr int no_data = 22;
constexpr int empty = 21;
constexpr int first_page = 10;
constexpr int page_format = 23;
constexpr int quick = 26;
constexpr int newest = 27;
constexpr int automatic_page = 29;
constexpr int suspend_page = 30;
constexpr int copy = 34;
constexpr int move = 35;
constexpr int erase = 36;
constexpr int page_label = 28;
constexpr int save_tab = 120;
constexpr int load_tab = 121;
constexpr int back_tab = 226;
} // namespace text

namespace tab_id {
constexpr int load = 0;
constexpr int save = 1;
constexpr int back = 5;
} // namespace tab_id

constexpr int slots_per_page = 10;
constexpr int rows_per_page = 5;
constexpr int manual_pages = 10;
constexpr int kind_normal = 1;
constexpr int kind_quick = 4;
constexpr int kind_newest = 5;
constexpr D3DCOLOR current_mode_colour = 0xFF7FF4FF;
constexpr D3DCOLOR refused_colour = 0xFF808080;
// The slot glow is bright enough to read as the focus beside the mode tabs' coloured names, and
// is drawn only while the grid takes the keys, as on every other menu.
constexpr D3DCOLOR cursor_colour = 0xFF7A5A22;
constexpr D3DCOLOR cursor_colour_unfocused = 0x007A5A22;
constexpr D3DCOLOR disabled_text = 0xFF7F7F7F;

std::u16string saveload_text(int number)
{
    return std::u16string(catalog_text(catalog_t::saveload, number));
}

std::u16string system_text(int number)
{
    return std::u16string(catalog_text(catalog_t::system, number));
}

std::shared_ptr<D3DTexture> load_image(std::u16string_view name)
{
    std::shared_ptr<D3DTexture> texture;
    D3DTexture::LoadFile(CreateFileName(file_row::picture, name), texture);
    return texture && texture->texture ? texture : nullptr;
}

std::shared_ptr<D3DFont> font_of(int height)
{
    menu2::FontRequest request;
    request.height = height;
    request.role = font_role_t::menu;
    return menu2::GetFont(request);
}

/// A slot picture in a format the back buffer draws well: sixteen bits beside a sixteen-bit
/// buffer, else 24, else the bitmap's own. One that none can show is logged once, by `path`.
std::shared_ptr<D3DTexture> picture_texture(std::span<const std::uint8_t> bitmap,
                                            std::u16string_view path)
{
    D3DFORMAT back = D3DFMT_UNKNOWN;
    if (platform::GraphicsDevice* device = D3DApp::GetDevice(); device && device->GetBackBuffer())
        back = device->GetBackBuffer()->format();
    const bool sixteen =
        back == D3DFMT_R5G6B5 || back == D3DFMT_X1R5G5B5 || back == D3DFMT_A1R5G5B5;
    std::vector<D3DFORMAT> formats;
    if (sixteen)
        formats.push_back(D3DFMT_X1R5G5B5);
    formats.push_back(D3DFMT_R8G8B8);
    formats.push_back(D3DFMT_UNKNOWN);
    for (const D3DFORMAT format : formats) {
        std::shared_ptr<D3DTexture> texture;
        const log_silence_t quiet;
        if (SUCCEEDED(D3DTexture::CreateFromMemory(bitmap, texture, format)) && texture &&
            texture->texture)
            return texture;
    }
    debug_printf(u"%s:%s: error. %s: the picture cannot be shown", u"saveload", u"SlotPicture",
                 path);
    return nullptr;
}

std::u16string slot_time_text(platform::file_time_t time)
{
    const platform::calendar_time_t t = platform::local_time(time);
    return format_text(u"%s %s", format_text(u"%04d/%02d/%02d", t.year, t.month, t.day),
                       format_text(u"%02d:%02d:%02d", t.hour, t.minute, t.second));
}

menu2::CMenu2Item row(std::u16string label, D3DCOLOR colour, int id)
{
    menu2::CMenu2Item item(menu2::item_flag::centre, std::move(label), colour, id);
    item.colours[2] = disabled_text;
    return item;
}

} // namespace

save_load_menu_t::save_load_menu_t(bool group, code_page_t code_page, bool first_kept, int mode,
                                   bool second_kept, int initial_page, int last_manual_page)
    : toplevel_menu_t(group), raw_save_load_menu_t(code_page, first_kept, mode, second_kept),
      last_manual_page_(last_manual_page), page_count_(writes_ ? manual_pages : port_ ? manual_pages + 1 : manual_pages + 2),
      page_(initial_page),
      layout_(AppSettings.display_scale, writes_ ? manual_pages + 2 : page_count_,
              {static_cast<float>(AppSettings.view_rect.left),
               static_cast<float>(AppSettings.view_rect.top)})
{
    const bool other_allowed = mode_ == save_load_mode::save
                                   ? GetSystemFlag(system_flag::load_enable)
                                   : GetSystemFlag(system_flag::save_enable);
    mode_switch_available_ = group && !port_ && other_allowed;
}

save_load_menu_t::~save_load_menu_t()
{
    for (const auto& menu : {header_, mode_tabs_, operations_}) {
        if (menu) {
            menu->on_select = {};
            menu->visible = false;
        }
    }
    for (const auto& grid : grids_) {
        if (grid) {
            grid->on_select = {};
            grid->visible = false;
        }
    }
}

/// The mode tabs stand below the header, and the operations at the bottom, both left of the
/// panel as far as their widest row needs.
void save_load_menu_t::place_side_menus()
{
    const auto left_of_panel = [&](std::initializer_list<std::u16string> rows) {
        int widest = 0;
        for (const std::u16string& row : rows)
            widest = std::max(widest, menu_font_ ? static_cast<int>(menu_font_->Measure(row).cx) : 0);
        // The width in font heights, times half the menu's font height.
        const float c = static_cast<float>(layout_.menu_font_height);
        const float w = c > 0 ? widest * 4.0f / c : 0;
        return static_cast<float>(static_cast<int>(layout_.panel_left - w * c * 0.5f - 67.2f -
                                                   (layout_.u - 1) * 48 + 0.5f));
    };
    const float gap = ((layout_.u - 1) * 2.5f + 1) * 32;
    layout_.mode_tabs.x =
        left_of_panel({system_text(text::save_tab), system_text(text::load_tab)});
    layout_.mode_tabs.y = header_image_ ? header_position().y + header_size().y + gap
                                        : layout_.panel_top;
    layout_.operations.x = left_of_panel(
        {saveload_text(text::copy), saveload_text(text::move), saveload_text(text::erase)});
}

D3DXVECTOR2 save_load_menu_t::header_size() const
{
    if (!header_image_)
        return {0, 0};
    const float scale = static_cast<float>(AppSettings.display_scale);
    return {header_image_->sourceWidth * scale, header_image_->sourceHeight * scale};
}

D3DXVECTOR2 save_load_menu_t::header_position() const
{
    const float ox = static_cast<float>(AppSettings.view_rect.left);
    const float oy = static_cast<float>(AppSettings.view_rect.top);
    return {(layout_.panel_left - ox) * 0.5f + ox - header_size().x * 0.5f, 16 * layout_.u + oy};
}

int save_load_menu_t::last_tab_page() const
{
    return port_ ? manual_pages : manual_pages + 1;
}

const slot_entry_t* save_load_menu_t::entry(int slot) const
{
    const auto found = entries_.find(slot);
    return found != entries_.end() ? &found->second : nullptr;
}

menu2::CMenu2* save_load_menu_t::page_grid() const
{
    return page_ >= 0 && page_ < static_cast<int>(grids_.size()) ? grids_[page_].get() : nullptr;
}

void save_load_menu_t::build(const menu2::GridT* cursor)
{
    UpdateSlotMenus(nullptr);
    RefreshSlotTable(false); // also where the window has no menu bar
    keys_held_.fill(true);
    menu_font_ = font_of(layout_.menu_font_height);
    for (int i = 0; i < 5; ++i)
        field_fonts_[i] = font_of(layout_.field_font_heights[i]);
    guidance_font_ = font_of(layout_.guidance_font_height);
    static constexpr const char16_t* headers[] = {u"load", u"save", u"import_src"};
    header_image_ = load_image(headers[mode_]);
    new_image_ = load_image(u"new");
    quick_image_ = load_image(u"quick");
    if (!port_ && (bin_image_ = load_image(u"bin"))) {
        // The basket stands right of the panel, half its width clear of the lower right corner.
        const float scale = static_cast<float>(AppSettings.display_scale);
        const float width = bin_image_->sourceWidth * scale;
        const float height = bin_image_->sourceHeight * scale;
        const int right = static_cast<int>(layout_.grid_width + layout_.panel_left + 16);
        const int bottom = static_cast<int>(layout_.grid_height + layout_.tab_height +
                                            layout_.panel_top - (layout_.u - 1) * 32);
        bin_rect_.left = static_cast<int>(static_cast<float>(right) + width * 0.5f);
        bin_rect_.top = static_cast<int>(static_cast<float>(bottom) - height * 0.5f);
        bin_rect_.right = bin_rect_.left + static_cast<int>(width);
        bin_rect_.bottom = bin_rect_.top + static_cast<int>(height);
    }

    const auto self = [this] { return std::static_pointer_cast<save_load_menu_t>(shared_from_this()); };
    const std::weak_ptr<save_load_menu_t> weak = self();
    place_side_menus();

    // The panel behind the page tabs and the slots: one ruled frame, and "Page" before the tabs.
    const float panel_top = layout_.tab_row.y;
    const float panel_bottom = layout_.grid.y + layout_.grid_height;
    header_ = std::make_shared<menu2::CMenu2>(
        D3DXVECTOR2{layout_.panel_left, panel_top},
        D3DXVECTOR2{static_cast<float>(layout_.grid_width), panel_bottom - panel_top});
    header_->frame = std::make_shared<frame_appearance_t>(layout_, page_count_, writes_);
    header_->frame->SetSize(header_->GetSize());
    header_->SetFont(menu_font_);
    header_->SetCellSize({static_cast<float>(layout_.tab_indent),
                          static_cast<float>(layout_.tab_height)});
    header_->show_cursor = header_->show_scroll_bars = header_->show_buttons = false;
    header_->Append(menu2::CMenu2Item(menu2::item_flag::centre | menu2::item_flag::shrink_x,
                                      saveload_text(text::page_label), 0xFFFFFFFF, 0));
    header_->SetActive(false);
    header_->post_draw = [weak](const menu2::CMenu2& menu, bool mask_pass) {
        if (const auto screen = weak.lock())
            screen->draw_header(menu, mask_pass);
    };

    // Page tabs: the entry's own menu.
    menu2::CMenu2& tabs = menu();
    tabs.show_frame = false;
    tabs.SetPosition(layout_.tab_row);
    tabs.SetSize({static_cast<float>(layout_.tab_width * page_count_),
                  static_cast<float>(layout_.tab_height)});
    // The save screen keeps the tab width of all twelve pages, and shows the ten it has.
    const int tab_count = page_count_;
    tabs.SetColumnCount(tab_count);
    tabs.SetCellSize({static_cast<float>(layout_.tab_width), 0});
    for (int page = 0; page < tab_count; ++page) {
        const menu2::CMenu2::BuildColumnScope column(tabs, page);
        const int label = page < manual_pages ? text::first_page + page
                          : page == manual_pages ? text::automatic_page
                                                 : text::suspend_page;
        const std::u16string caption =
            format_text(saveload_text(text::page_format), saveload_text(label));
        menu2::CMenu2Item& tab = tabs.Append(row(caption, 0xFFFFFFFF, page));
        tab.flags |= menu2::item_flag::shrink_x;
    }
    tabs.input_filter = [weak](menu2::CMenu2& menu, menu2::Input_ID id, bool repeat, bool, bool) {
        const auto screen = weak.lock();
        return screen ? screen->filter_input(menu, id, repeat) : id;
    };
    // The wheel is seen before it becomes a cursor step, so that it turns the page.
    tabs.input_map = [weak](menu2::CMenu2&, menu2::Input_ID id, bool repeat, bool, bool) {
        const auto screen = weak.lock();
        return screen ? screen->filter_wheel(id, repeat) : id;
    };
    tabs.draw_item = [weak](const menu2::CMenu2& menu, const menu2::CMenu2Item::SDrawParam& p) {
        if (const auto screen = weak.lock())
            screen->draw_marked_item(menu, p);
    };
    tabs.on_advance = [weak](menu2::CMenu2&, double) {
        if (const auto screen = weak.lock())
            screen->advance();
    };

    // Mode tabs.
    mode_tabs_ = std::make_shared<menu2::CMenu2>(
        layout_.mode_tabs, D3DXVECTOR2{menu2::kAuto, menu2::kAuto},
        [weak](menu2::CMenu2&, bool decided, const menu2::GridT* cell, bool) {
            if (const auto screen = weak.lock())
                screen->decide_mode_tab(decided, cell);
        });
    mode_tabs_->SetFont(menu_font_);
    mode_tabs_->warp_mode = menu2::WarpMode::none;
    const bool saving = mode_ == save_load_mode::save;
    const D3DCOLOR other = mode_switch_available_ ? 0xFFFFFFFF : refused_colour;
    mode_tabs_->Append(row(system_text(text::save_tab), saving ? current_mode_colour : other,
                           tab_id::save));
    mode_tabs_->Append(row(system_text(text::load_tab), saving ? other : current_mode_colour,
                           tab_id::load));
    mode_tabs_->Append(row(system_text(text::back_tab), 0xFFFFFFFF, tab_id::back));
    mode_tabs_->SetCursorAt(0, saving ? 1 : 0);
    mode_tabs_->input_filter = tabs.input_filter;
    mode_tabs_->input_map = tabs.input_map;
    menu2::CWidgets::Instance().BringToFront(*mode_tabs_);

    if (!port_) {
        operations_ = std::make_shared<menu2::CMenu2>(
            layout_.operations, D3DXVECTOR2{menu2::kAuto, menu2::kAuto},
            [weak](menu2::CMenu2&, bool decided, const menu2::GridT* cell, bool) {
                if (const auto screen = weak.lock())
                    screen->decide_operation(decided, cell);
            });
        operations_->SetFont(menu_font_);
        operations_->warp_mode = menu2::WarpMode::none;
        operations_->Append(row(saveload_text(text::copy), 0xFFFFFFFF, slot_operation::copy_source));
        operations_->Append(row(saveload_text(text::move), 0xFFFFFFFF, slot_operation::move_source));
        operations_->Append(row(saveload_text(text::erase), 0xFFFFFFFF, slot_operation::erase));
        operations_->input_filter = tabs.input_filter;
        operations_->input_map = tabs.input_map;
        operations_->draw_item = tabs.draw_item;
        menu2::CWidgets::Instance().BringToFront(*operations_);
    }
    menu2::CWidgets::Instance().BringToFront(tabs);

    const int newest_page = FindNewestSlots();
    const int first = page_ >= 0 && page_ < page_count_ ? page_ : std::min(newest_page, page_count_ - 1);
    page_ = -1;
    if (menu2::CMenu2* grid = ShowPage(first)) {
        if (cursor)
            grid->SetCursor(*cursor);
        grid->Activate();
    }
    guidance_ = guidance_text();
}

int save_load_menu_t::FindNewestSlots()
{
    SlotInfo info;
    platform::file_time_t newest_time = 0;
    newest_slot_ = -1;
    const auto consider = [&](int slot, int& newest, platform::file_time_t& best) {
        if (get_slot_info(slot, info) && (newest < 0 || info.time > best)) {
            newest = slot;
            best = info.time;
        }
    };
    for (int slot = 1; slot < save_slot::manual_count; ++slot)
        consider(slot, newest_slot_, newest_time);
    if (!port_)
        consider(save_slot::suspend, newest_slot_, newest_time);
    platform::file_time_t automatic_time = 0;
    newest_automatic_slot_ = -1;
    for (int slot = save_slot::first_automatic; slot <= save_slot::last_automatic; ++slot)
        consider(slot, newest_automatic_slot_, automatic_time);
    if (newest_slot_ < 0)
        return 0;
    return newest_slot_ == save_slot::suspend ? manual_pages + 1 : newest_slot_ / slots_per_page;
}

bool save_load_menu_t::holds_slot(int page, menu2::GridT at) const
{
    if (at.x < 0 || at.y < 0 || at.y >= rows_per_page || at.x >= slots_per_page / rows_per_page)
        return false;
    const auto found = entries_.find(page * slots_per_page + at.x * rows_per_page + at.y);
    return found != entries_.end() && found->second.exists;
}

menu2::GridT save_load_menu_t::slot_near(int page, menu2::GridT cell) const
{
    if (holds_slot(page, cell))
        return cell;
    const int columns = slots_per_page / rows_per_page;
    std::optional<menu2::GridT> nearest;
    int best = 0;
    for (int k = 0; k < slots_per_page; ++k) {
        const menu2::GridT at{k / rows_per_page, k % rows_per_page};
        if (!holds_slot(page, at))
            continue;
        // The same row first, then the nearest row.
        const int distance = std::abs(at.y - cell.y) * columns + std::abs(at.x - cell.x);
        if (!nearest || distance < best) {
            nearest = at;
            best = distance;
        }
    }
    return nearest.value_or(cell);
}

menu2::CMenu2* save_load_menu_t::ShowPage(int page)
{
    if (page == page_ || page < 0 || page >= page_count_)
        return page == page_ ? page_grid() : nullptr;
    menu2::GridT cell{0, 0};
    if (menu2::CMenu2* shown = page_grid()) {
        cell = shown->GetCursorCell();
        shown->visible = false;
        shown->SetActive(false);
    }
    if (static_cast<int>(grids_.size()) <= page)
        grids_.resize(page_count_);
    std::shared_ptr<menu2::CMenu2>& grid = grids_[page];
    if (!grid) {
        const std::weak_ptr<save_load_menu_t> weak =
            std::static_pointer_cast<save_load_menu_t>(shared_from_this());
        // A page may be made while a question stands over the screen, from its answer: the page
        // joins the screen's own group, not the question's, which goes with the question.
        menu2::CWidgets& widgets = menu2::CWidgets::Instance();
        const std::uint32_t guest = std::exchange(widgets.guest_group, menu().GetGroup());
        grid = std::make_shared<menu2::CMenu2>(
            layout_.grid,
            D3DXVECTOR2{static_cast<float>(layout_.grid_width),
                        static_cast<float>(layout_.grid_height)},
            [weak](menu2::CMenu2& menu, bool decided, const menu2::GridT* at, bool by_pointer) {
                if (const auto screen = weak.lock())
                    screen->decide_grid(menu, decided, at, by_pointer);
            });
        widgets.guest_group = guest;
        grid->SetColumnCount(2);
        grid->SetCellSize({static_cast<float>(layout_.cell_width),
                           static_cast<float>(layout_.cell_height)});
        grid->show_scroll_bars = grid->show_buttons = false;
        grid->warp_mode = menu2::WarpMode::none;
        // The panel's frame stands around the slots.
        grid->show_frame = false;
        // A warm glow under the cell, which leaves its picture and texts readable.
        auto glow = std::make_shared<cursor_appearance_t>();
        glow->colours = {cursor_colour, cursor_colour_unfocused, cursor_colour_unfocused};
        grid->SetCursorAppearance(std::move(glow));
        grid->SetFont(field_fonts_[1]);
        grid->draw_item = [weak](const menu2::CMenu2& menu, const menu2::CMenu2Item::SDrawParam& p) {
            if (const auto screen = weak.lock())
                screen->draw_entry(menu, p);
        };
        grid->post_draw = [weak](const menu2::CMenu2& menu, bool mask_pass) {
            if (const auto screen = weak.lock(); screen && !mask_pass)
                screen->draw_dragged(menu);
        };
        grid->input_filter = [weak](menu2::CMenu2& menu, menu2::Input_ID id, bool repeat, bool,
                                    bool) {
            const auto screen = weak.lock();
            return screen ? screen->filter_input(menu, id, repeat) : id;
        };
        grid->input_map = menu().input_map;
        for (int k = 0; k < slots_per_page; ++k) {
            const int slot = page * slots_per_page + k;
            const slot_entry_t& made = entries_[slot] = make_entry(slot);
            const menu2::CMenu2::BuildColumnScope column(*grid, k / rows_per_page);
            menu2::CMenu2Item item(made.selectable ? 0 : menu2::item_flag::decide_without_cell,
                                   u"", made.selectable ? 0xFFFFFFFF : refused_colour, slot);
            grid->Append(std::move(item));
        }
    }
    grid->visible = true;
    grid->SetActive(true);
    menu2::CWidgets::Instance().BringToFront(*grid);
    // The cell carried over from the page before may hold no slot on this one.
    cell = slot_near(page, cell);
    grid->SetCursor(cell);
    page_ = page;
    menu().SetCursorAt(page, 0);
    if (page < manual_pages)
        last_manual_page_ = page;
    return grid.get();
}

slot_entry_t save_load_menu_t::make_entry(int slot)
{
    slot_entry_t entry;
    entry.slot = slot;
    entry.kind = slot == newest_slot_ || slot == newest_automatic_slot_ ? kind_newest
                 : slot == save_slot::quick                             ? kind_quick
                                                                        : kind_normal;
    if (slot > save_slot::suspend || (port_ && slot == save_slot::suspend)) {
        entry.exists = false;
        return entry;
    }
    SlotInfo info;
    entry.has_data = get_slot_info(slot, info);
    if (entry.has_data) {
        // The title runs over the picture, but not into the next cell.
        entry.texts[1] = cut_to(1, PlainSlotTitle(info.header.title_text()),
                                layout_.cell_width - layout_.text_e - 2 * layout_.picture_margin);
        entry.texts[3] = slot_time_text(info.time);
        read_picture(entry);
    } else {
        entry.texts[1] = saveload_text(text::no_data);
        entry.texts[3] = saveload_text(text::empty);
    }
    if (!entry.picture)
        entry.picture = empty_image_ ? empty_image_ : (empty_image_ = load_image(u"thumbnail_empty"));
    entry.texts[0] = format_text(u"%03d", slot + 1);
    if (entry.kind == kind_quick || entry.kind == kind_newest) {
        entry.label_image = entry.kind == kind_quick ? quick_image_ : new_image_;
        if (!entry.label_image)
            entry.texts[4] = saveload_text(entry.kind == kind_quick ? text::quick : text::newest);
    }
    using namespace slot_operation;
    const bool manual = save_slot::is_manual(slot);
    switch (operation_) {
    case none: entry.selectable = is_selectable(slot, info); break;
    case copy_source: entry.selectable = entry.has_data && slot < save_slot::suspend; break;
    case move_source: entry.selectable = entry.has_data && manual; break;
    case erase: entry.selectable = entry.has_data && (manual || slot == save_slot::suspend); break;
    default: entry.selectable = manual; break;
    }
    place_texts(entry);
    return entry;
}

void save_load_menu_t::read_picture(slot_entry_t& entry)
{
    const std::u16string path = SlotFilePath(port_, entry.slot, u".bmp");
    const std::optional<bytes_t> file = load_data_file(path, 0, largest_slot_picture);
    if (!file)
        return;
    const std::optional<SlotPicture> picture = ReadSlotPicture(*file, entry.slot, code_page_);
    if (!picture) {
        debug_printf(u"%s:%s: error. %s: no picture of slot %d", u"saveload", u"SlotPicture", path,
                     entry.slot);
        return;
    }
    std::shared_ptr<D3DTexture> texture = picture_texture(picture->bitmap, path);
    if (!texture)
        return;
    // The picture is drawn at most in the screen's shape, however tall the bitmap.
    texture->sourceHeight =
        std::min(texture->sourceHeight, texture->sourceWidth * 720 / 1280);
    entry.picture = std::move(texture);
    entry.picture_flag = picture->flag;
    // The caption is cut where it would run into the picture, after its last character that fits.
    const float room = layout_.cell_width - layout_.text_f - layout_.picture_width -
                       2 * layout_.picture_margin + 0.5f;
    entry.texts[2] = cut_to(2, picture->caption, room);
}

std::u16string save_load_menu_t::cut_to(int field, std::u16string text, float room) const
{
    // One that cannot keep even its first character stays whole.
    if (const D3DFont* font = field_fonts_[field].get()) {
        const int width = static_cast<int>(room);
        std::size_t length = text.size();
        while (length > 0 && font->Measure(std::u16string_view(text).substr(0, length)).cx > width)
            --length;
        // Never half a surrogate pair.
        if (length > 0 && length < text.size() && (text[length - 1] & 0xFC00) == 0xD800)
            --length;
        if (length > 0)
            text.resize(field == 2 ? length : SlotTextCut(text, length));
    }
    return text;
}

void save_load_menu_t::place_texts(slot_entry_t& entry)
{
    const float m = layout_.picture_margin;
    const float u = layout_.u;
    const auto size = [&](int field) {
        const D3DFont* font = field_fonts_[field].get();
        return font ? font->Measure(entry.texts[field]) : SIZE{0, 0};
    };
    const auto& f = layout_.field_font_heights;
    const float ch = static_cast<float>(layout_.cell_height);
    entry.positions[0] = {m, 2 * m - (f[0] - f[1]) - 3.5f * u};
    entry.positions[1] = {m + layout_.text_e, 2 * m - 3.5f * u};
    entry.positions[2] = {m + layout_.text_f, (ch - 3 * m) * 0.5f - 0.75f * u};
    const SIZE time = size(3);
    entry.positions[3] = {layout_.cell_width - layout_.picture_width - 2 * m - time.cx,
                          ch - m - time.cy + 3.5f * u};
    const SIZE label = size(4);
    entry.positions[4] = {m + layout_.text_a * 0.5f,
                          ch - m - label.cy + (layout_.text_a - f[3]) + (u - 1) * 2.5f - 3.5f * u};
}

void save_load_menu_t::advance()
{
    // A question or notice opened over the screen has its input to itself, and the pointer
    // cannot bring the screen's menus in front of it.
    const bool in_front = !toplevel_menus.empty() && toplevel_menus.front().get() == this;
    if (in_front != menus_active_) {
        menus_active_ = in_front;
        for (menu2::CMenu2* menu : {&menu(), mode_tabs_.get(), operations_.get(), page_grid()}) {
            if (menu)
                menu->SetActive(in_front);
        }
        if (in_front && page_grid())
            page_grid()->Activate();
    }
    drag_just_ended_ = false;
    if (!in_front)
        return;
    read_shortcut_keys();
    if (!port_)
        update_drag();
}
