#include "system/title_screen.h"

#include "adv/backlog.h"
#include "corex/app_settings.h"
#include "corex/code_page.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/log.h"
#include "corex/numbers.h"
#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/texture.h"
#include "effect/easing.h"
#include "effect/effect_system.h"
#include "platform/gfx/device.h"
#include "platform/input/virtual_keys.h"
#include "save/slots.h"
#include "system/title_data.h"
#include "ui/balloon.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

std::unique_ptr<TitleScreenObject> TitleScreen;
std::unique_ptr<CBalloon> TitleBalloon;
bool TitleInputHeld = false;
int TitleReturnResult = -1;

namespace {

constexpr int layer_count = 16;
constexpr int effects_before_layer = 8;
constexpr int title_effect_group = 5;
constexpr int last_curve = 22;
constexpr float shadow_offset = 6.0f;
constexpr float shadow_shade = 0.625f;
constexpr float glow_blue = 0.625f;
constexpr int page_up_result = 1001;
constexpr int page_down_result = 1002;
constexpr int most_cells_in_a_row = 1024;

/// A stored text field, cut at its first zero or its end.
std::string field_text(const char (&field)[32])
{
    const std::string_view text(field, sizeof field);
    return std::string(text.substr(0, std::min(text.find('\0'), text.size())));
}

bool absent(std::string_view name)
{
    return name.empty() || name.starts_with('*');
}

/// A table's records; nothing when the file is missing or holds none.
template <class Record>
std::optional<std::vector<Record>> read_table(std::u16string_view name)
{
    const std::optional<bytes_t> file = load_data_file(CreateFileName(file_row::data, name));
    if (!file || file->size() < sizeof(Record))
        return std::nullopt;
    byte_reader_t reader(*file);
    return reader.read_array<Record>(file->size() / sizeof(Record));
}

template <std::size_t N>
bool is_ended(const char (&field)[N])
{
    return std::find(field, field + N, '\0') != field + N;
}

/// Whether a stored row reads as one that a table's writer made: its texts end within their
/// fields, and its grid has cells, and not more than a row can take.
bool is_plausible(const TitleItemRow& row)
{
    const auto fits = [](std::int32_t count) { return count >= 1 && count <= most_cells_in_a_row; };
    return std::ranges::all_of(row.pictures, [](const auto& name) { return is_ended(name); }) &&
           is_ended(row.script) && is_ended(row.label) && fits(row.columns) && fits(row.rows);
}

/// The design rectangle on the screen: left and top rounded first, the size scaled apart.
RECTF to_screen(float x, float y, float width, float height)
{
    const float scale = static_cast<float>(AppSettings.display_scale);
    const float left = std::round(x * scale) + static_cast<float>(AppSettings.view_rect.left);
    const float top = std::round(y * scale) + static_cast<float>(AppSettings.view_rect.top);
    return {left, top, left + width * scale, top + height * scale};
}

struct cell_t {
    int column;
    int row;
};

/// The cells of a row's grid, in its fill order, as many as it visits.
std::vector<cell_t> visit_cells(const TitleItemRow& row)
{
    std::vector<cell_t> cells;
    // A damaged row must not ask for more items than any screen could show.
    const int limit = std::min(row.visit_limit, most_cells_in_a_row);
    if (row.visit_limit > most_cells_in_a_row)
        debug_printf(u"Title: row %d visits %d cells; the first %d are taken.", row.id,
                     row.visit_limit, most_cells_in_a_row);
    const bool rows_outside = row.fill_order == 1;
    const int outer = rows_outside ? row.rows : row.columns;
    const int inner = rows_outside ? row.columns : row.rows;
    // A grid without rows or columns has no cells, however long its other side.
    if (outer <= 0 || inner <= 0)
        return cells;
    for (int a = 0; a < outer; ++a) {
        for (int b = 0; b < inner; ++b) {
            if (static_cast<int>(cells.size()) >= limit)
                return cells;
            switch (row.fill_order) {
            case 1: cells.push_back({b, a}); break;
            case 2: cells.push_back({a, b}); break;
            case 3: cells.push_back({std::max(a, b), std::max(a, b)}); break;
            default: cells.push_back({0, 0}); break;
            }
        }
    }
    return cells;
}

bool page_allows(const TitleItemRow& row)
{
    const std::int32_t page = TitleCurrentPage();
    if (row.page_condition > 0)
        return page == row.page_condition;
    if (row.page_condition < 0)
        return page != wrapping_sub(0, row.page_condition);
    return true;
}

/// 1 for an unflagged entry, 2 for a flagged one, 0 where there is no such tracked entry.
int flag_state(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= TitleNameList.size() ||
        TitleNameList[index].starts_with('*'))
        return 0;
    const bool flagged = static_cast<std::size_t>(index) < TitleFlagBytes.size() &&
                         TitleFlagBytes[index] != 0;
    return flagged ? 2 : 1;
}

/// Loads the item's pictures; false when one that it names cannot be had (its loader logs it).
bool load_pictures(TitleItem& item)
{
    for (std::size_t k = 0; k < item.pictures.size(); ++k) {
        if (absent(item.picture_names[k]))
            continue;
        const std::u16string path =
            CreateFileName(file_row::picture, "title\\" + item.picture_names[k]);
        if (FAILED(D3DTexture::LoadFile(path, item.pictures[k])) || !item.pictures[k]) {
            item.pictures[k].reset();
            return false;
        }
        D3DTexture& picture = *item.pictures[k];
        RECTF& source = item.sources[k];
        const float width = source.right - source.left;
        const float height = source.bottom - source.top;
        if (picture.sourceWidth > 0)
            source.left = std::fmod(source.left, static_cast<float>(picture.sourceWidth));
        if (picture.sourceHeight > 0)
            source.top = std::fmod(source.top, static_cast<float>(picture.sourceHeight));
        source.right = source.left + width;
        source.bottom = source.top + height;
    }
    return true;
}

std::unique_ptr<TitleItem> make_item(const TitleItemRow& row, cell_t cell, int left, int right,
                                     int balloon)
{
    auto item = std::make_unique<TitleItem>();
    item->id = row.id;
    for (std::size_t k = 0; k < 3; ++k) {
        item->picture_names[k] = field_text(row.pictures[k]);
        const float x = static_cast<float>(row.cell_width) * static_cast<float>(cell.column) +
                        static_cast<float>(row.offsets[k].x);
        const float y = static_cast<float>(row.cell_height) * static_cast<float>(cell.row) +
                        static_cast<float>(row.offsets[k].y);
        item->sources[k] = {x, y, x + static_cast<float>(row.cell_width),
                            y + static_cast<float>(row.cell_height)};
    }
    item->screen = to_screen(static_cast<float>(row.x) +
                                 static_cast<float>(row.step_x) * static_cast<float>(cell.column),
                             static_cast<float>(row.y) +
                                 static_cast<float>(row.step_y) * static_cast<float>(cell.row),
                             static_cast<float>(row.cell_width),
                             static_cast<float>(row.cell_height));
    item->layer = std::clamp(row.layer, 0, layer_count - 1);
    item->look = row.look;
    const std::string script = field_text(row.script);
    item->script = absent(script) ? u"title" : to_wide(script, CP_UTF8);
    const std::string label = field_text(row.label);
    item->label = absent(label) ? std::string() : label;
    item->left_result = left;
    item->right_result = right;
    item->balloon = balloon;
    return item;
}

} // namespace

TitleItem::~TitleItem() = default;

float TitleEase(int curve, float t)
{
    if (curve <= 0)
        return 1.0f;
    return EasingCurves[static_cast<std::size_t>(std::min(curve, last_curve) - 1)](t);
}

void ReleaseTitleBalloon()
{
    TitleBalloon.reset();
}

void TitleInit()
{
    if (CTitleProcess* running = TitleProcess())
        running->Release();
    TitleScreen = std::make_unique<TitleScreenObject>();
    TitleScreen->keys = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN, VK_ESCAPE};
    // What was read before the title belongs to a run that is over: a scene watched again, or a
    // game begun anew, starts its backlog empty.
    Backlog::Instance().Clear();
    // Mend: an automatic save that waits for the next picture of its own run takes none from the
    // title's: a scene watched again would otherwise put its page over the save's slot.
    PendingPictureSlots.clear();
}

bool TitleAddItem(std::u16string_view table, std::u16string_view frame_table)
{
    if (!TitleScreen)
        return false;
    const std::optional<std::vector<TitleItemRow>> rows = read_table<TitleItemRow>(table);
    if (!rows || rows->empty()) {
        debug_printf(u"Title: error. %s: no item rows", CreateFileName(file_row::data, table));
        return false;
    }
    // One odd row is kept as it can be; a table of nothing else is no table.
    if (std::ranges::none_of(*rows, is_plausible)) {
        debug_printf(u"Title: error. %s: not one row of it reads as an item",
                     CreateFileName(file_row::data, table));
        return false;
    }
    std::vector<TitleKeyFrame> frames;
    if (!frame_table.empty() && GetFileInfo(CreateFileName(file_row::data, frame_table))) {
        std::optional<std::vector<TitleKeyFrame>> read = read_table<TitleKeyFrame>(frame_table);
        if (!read || read->empty())
            return false;
        frames = std::move(*read);
    }
    if (!TitleAddItemRows(*rows, std::move(frames))) {
        debug_printf(u"Title: error. %s: a picture of its items cannot be shown",
                     CreateFileName(file_row::data, table));
        return false;
    }
    return true;
}

bool TitleAddItemRows(std::span<const TitleItemRow> rows, std::vector<TitleKeyFrame> frames)
{
    if (!TitleScreen)
        return false;
    // A curve that no table has is no key frame.
    std::erase_if(frames, [](const TitleKeyFrame& frame) {
        return frame.curve < 0 || frame.curve > last_curve;
    });
    for (const TitleItemRow& row : rows) {
        if (!page_allows(row))
            continue;
        int left = row.left_result;
        int right = row.right_result;
        int name_index = TitleCurrentPage() == 0 ? -1 : row.left_result;
        const bool conditional = row.flag_condition != -1;
        for (const cell_t cell : visit_cells(row)) {
            int balloon = -1;
            bool shown = true;
            if (conditional) {
                shown = flag_state(name_index) == row.flag_condition;
                balloon = name_index;
                name_index = wrapping_add(name_index, 1);
            }
            const int cell_left = left;
            const int cell_right = right;
            if (left != -1)
                left = wrapping_add(left, 1);
            if (right != -1)
                right = wrapping_add(right, 1);
            if (!shown)
                continue;
            std::unique_ptr<TitleItem> item = make_item(
                row, cell, row.flag_condition == 1 ? -1 : cell_left, cell_right, balloon);
            // A picture that cannot be loaded ends the table; the items added before it stay.
            if (!load_pictures(*item))
                return false;
            for (const TitleKeyFrame& frame : frames)
                if (frame.id == row.id)
                    item->frames.push_back(frame);
            TitleScreen->items.push_back(std::move(item));
        }
    }
    return true;
}

namespace {

POINT centre_of(const RECT& rect)
{
    return {static_cast<int>((std::int64_t{rect.left} + rect.right) / 2),
            static_cast<int>((std::int64_t{rect.top} + rect.bottom) / 2)};
}

/// Whether `to` lies strictly in direction `d` (left, up, right, down) of `from`.
bool lies_towards(POINT from, POINT to, int d)
{
    switch (d) {
    case title_key::left: return to.x < from.x;
    case title_key::up: return to.y < from.y;
    case title_key::right: return to.x > from.x;
    default: return to.y > from.y;
    }
}

bool overlaps_across(const RECT& a, const RECT& b, int d)
{
    if (d == title_key::left || d == title_key::right)
        return a.top < b.bottom && b.top < a.bottom;
    return a.left < b.right && b.left < a.right;
}

} // namespace

double cursor_distance2(POINT a, POINT b)
{
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return dx * dx + dy * dy;
}

namespace {

} // namespace

int nearest_cursor_entry(const CCursor& cursor, POINT from, int d, int skip,
                         const RECT* within)
{
    int best = -1;
    double best_distance = 0;
    for (int j = 0; j < static_cast<int>(cursor.entries.size()); ++j) {
        const CCursor::entry_t& entry = cursor.entries[j];
        if (j == skip || !lies_towards(from, entry.centre, d))
            continue;
        if (within && !overlaps_across(*within, entry.rect, d))
            continue;
        const double distance = cursor_distance2(from, entry.centre);
        if (best < 0 || distance < best_distance) {
            best = j;
            best_distance = distance;
        }
    }
    return best;
}

void TitleBuildCursor()
{
    if (!TitleScreen)
        return;
    CCursor& cursor = TitleScreen->cursor;
    cursor.entries.clear();
    for (const auto& item : TitleScreen->items) {
        if (item->left_result == -1)
            continue;
        const RECT rect{real_to_int(item->screen.left), real_to_int(item->screen.top),
                        real_to_int(item->screen.right), real_to_int(item->screen.bottom)};
        const int key = item->left_result == page_up_result     ? VK_PRIOR
                        : item->left_result == page_down_result ? VK_NEXT
                                                                : 0;
        cursor.entries.push_back({centre_of(rect), rect, key, {}});
    }
    for (int i = 0; i < static_cast<int>(cursor.entries.size()); ++i) {
        CCursor::entry_t& entry = cursor.entries[i];
        for (int d = 0; d < 4; ++d) {
            int found = nearest_cursor_entry(cursor, entry.centre, d, i, &entry.rect);
            if (found < 0)
                found = nearest_cursor_entry(cursor, entry.centre, d, i, nullptr);
            entry.neighbours[d] = found < 0 ? i : found;
        }
    }
    TitleOfferCursor();
}

namespace {

struct item_pose_t {
    D3DXVECTOR2 offset{0, 0};
    D3DXVECTOR2 scale{1, 1};
    float rotation = 0;
    float colour[4] = {1, 1, 1, 1};
};

item_pose_t pose_of(const TitleItem& item, TitleItem::state_t state)
{
    item_pose_t pose;
    const std::uint32_t wanted = state == TitleItem::pressed ? 2u : 1u;
    const TitleKeyFrame* hiding = nullptr;
    for (const TitleKeyFrame& frame : item.frames) {
        if (hiding && frame.id == hiding->id && frame.kind == hiding->kind)
            continue;
        hiding = nullptr;
        if (frame.duration == 0 || !(frame.states & wanted))
            continue;
        hiding = &frame;
        const float t = std::clamp((frame.elapsed - frame.start) / frame.duration, 0.0f, 1.0f);
        const float u = frame.reverse ? 1.0f - t : t;
        const float e = TitleEase(frame.curve, u);
        const float* v = frame.values;
        switch (frame.kind) {
        case title_frame_kind::move: pose.offset = {v[0] * e, v[1] * e}; break;
        case title_frame_kind::scale:
            pose.scale = {1 + (v[0] - 1) * e, 1 + (v[1] - 1) * e};
            break;
        case title_frame_kind::rotate: {
            const float turn = TitleEase(frame.curve, frame.reverse ? -t : t);
            pose.rotation = 2 * std::numbers::pi_v<float> * (1 + v[0] * turn);
            break;
        }
        case title_frame_kind::colour:
            for (int c = 0; c < 4; ++c)
                pose.colour[c] = 1 + (v[c] - 1) * e;
            break;
        default: break;
        }
    }
    return pose;
}

D3DCOLOR to_colour(const float (&c)[4])
{
    const auto channel = [](float value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    return channel(c[3]) << 24 | channel(c[0]) << 16 | channel(c[1]) << 8 | channel(c[2]);
}

RECTF scaled_about_centre(const RECTF& rect, D3DXVECTOR2 scale)
{
    const float cx = (rect.left + rect.right) / 2;
    const float cy = (rect.top + rect.bottom) / 2;
    const float hw = (rect.right - rect.left) / 2 * scale.x;
    const float hh = (rect.bottom - rect.top) / 2 * scale.y;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

void show_balloon(const TitleItem& item, double hover_time, const RECTF& drawn)
{
    if (item.balloon < 0 || TitleBalloonList.empty() || TitleBalloon)
        return;
    if (hover_time * 1000 < AppSettings.BalloonTime)
        return;
    // Mend: an index past the list has no text, and an empty balloon over the button says nothing.
    if (static_cast<std::size_t>(item.balloon) >= TitleBalloonList.size())
        return;
    const std::u16string& text = TitleBalloonList[item.balloon];
    if (text.starts_with(u'*'))
        return;
    TitleBalloon = CreateBalloon(real_to_int(std::round((drawn.left + drawn.right) / 2)),
                                 real_to_int(std::round(drawn.top)), text);
}

/// One picture of the title as a single textured quad, turned about its centre.
void TitleDrawQuad(const D3DTexture* texture, const RECTF& quad, const RECTF& source,
                   const float (&colour)[4], float rotation)
{
    D3DTexture::DrawQuad(texture, quad, &source, to_colour(colour), rotation);
}

} // namespace

void TitleDrawItem(const TitleItem& item, double hover_time, TitleItem::state_t state, int pulse)
{
    int picture = state;
    while (picture >= 0 && !item.pictures[picture])
        --picture;
    if (picture < 0)
        return;
    const item_pose_t pose = pose_of(item, state);
    const float scale = static_cast<float>(AppSettings.display_scale);
    RECTF drawn = item.screen;
    drawn.left += pose.offset.x * scale;
    drawn.right += pose.offset.x * scale;
    drawn.top += pose.offset.y * scale;
    drawn.bottom += pose.offset.y * scale;
    const RECTF quad = scaled_about_centre(drawn, pose.scale);
    const D3DTexture* texture = item.pictures[picture].get();
    const RECTF& source = item.sources[picture];

    if (item.look & title_look::shadow) {
        const float s = shadow_offset * scale;
        const float shade[4] = {pose.colour[0] * shadow_shade, pose.colour[1] * shadow_shade,
                                pose.colour[2] * shadow_shade, pose.colour[3]};
        const RECTF shadow{quad.left + s, quad.top + s, quad.right + s, quad.bottom + s};
        TitleDrawQuad(texture, shadow, source, shade, pose.rotation);
    }
    float colour[4] = {pose.colour[0], pose.colour[1], pose.colour[2], pose.colour[3]};
    if ((item.look & title_look::dim_idle) && state == TitleItem::idle)
        for (int c = 0; c < 3; ++c)
            colour[c] /= 2;
    TitleDrawQuad(texture, quad, source, colour, pose.rotation);

    if ((item.look & title_look::glow) && state != TitleItem::idle) {
        const pellmar::graphic::device_render_state_guard add(D3DRS_DESTBLEND, D3DBLEND_ONE);
        const float glow[4] = {0, 0, colour[2] * glow_blue, pulse / 255.0f * colour[3]};
        D3D_ColorFill(&drawn, to_colour(glow));
    }
    if (state == TitleItem::hovered)
        show_balloon(item, hover_time, drawn);
}

void TitleCapture()
{
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device || !TitleScreen)
        return;
    using pellmar::graphic::device_render_state_guard;
    const device_render_state_guard lighting(D3DRS_LIGHTING, 0);
    const device_render_state_guard z_test(D3DRS_ZENABLE, 0);
    const device_render_state_guard blend(D3DRS_ALPHABLENDENABLE, 1);
    const device_render_state_guard source(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    const device_render_state_guard destination(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    const bool smooth = AppSettings.display_scale != 1.0;
    const pellmar::graphic::device_sampler_state_guard min_filter(
        0, D3DSAMP_MINFILTER, smooth ? D3DTEXF_LINEAR : D3DTEXF_POINT);
    const pellmar::graphic::device_sampler_state_guard mag_filter(
        0, D3DSAMP_MAGFILTER, smooth ? D3DTEXF_LINEAR : D3DTEXF_POINT);
    const RECT view = AppSettings.view_rect;
    if (view.left != 0 || view.top != 0)
        device->Clear(D3DCLEAR_TARGET, 0xFF000000);

    const TitleScreenObject& title = *TitleScreen;
    const auto has = [&](int index, int picture) {
        return index >= 0 && static_cast<std::size_t>(index) < title.items.size() &&
               title.items[index]->pictures[picture] != nullptr;
    };
    const bool decided_shown = has(title.decided, TitleItem::pressed);
    const bool hovered_shown =
        has(title.hovered, TitleItem::hovered) && !(title.hovered == title.decided && decided_shown);
    for (int layer = 0; layer < layer_count; ++layer) {
        if (layer == effects_before_layer)
            EffectDrawLayer(title_effect_group);
        for (int i = 0; i < static_cast<int>(title.items.size()); ++i) {
            const TitleItem& item = *title.items[i];
            if (item.layer != layer || (i == title.hovered && hovered_shown) ||
                (i == title.decided && decided_shown))
                continue;
            TitleDrawItem(item, title.hover_time, TitleItem::idle, 0);
        }
    }
    if (hovered_shown) {
        const int pulse = static_cast<int>(std::abs(std::cos(3 * title.hover_time)) * 255);
        TitleDrawItem(*title.items[title.hovered], title.hover_time, TitleItem::hovered, pulse);
    }
    if (decided_shown)
        TitleDrawItem(*title.items[title.decided], title.hover_time, TitleItem::pressed, 255);
}
