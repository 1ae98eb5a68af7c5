#include "app/cursor.h"

#include "core/app_state.h"
#include "core/cursor_table.h"
#include "core/input/mouse_cursor.h"
#include "corex/app_settings.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/log.h"
#include "device/graphics/plane.h"
#include "device/graphics/state_guards.h"
#include "platform/gfx/image.h"
#include "platform/host/host.h"

#include <algorithm>
#include <map>
#include <optional>

namespace app {
namespace {

using platform::SystemCursor;

/// By cursor type.
constexpr SystemCursor desktop_shapes[] = {SystemCursor::none, SystemCursor::arrow,
                                           SystemCursor::hand, SystemCursor::move,
                                           SystemCursor::busy};

struct choice_t {
    int record;
    int type;
    bool hardware;

    auto operator<=>(const choice_t&) const = default;
};

/// A choice made ready. With neither picture, the desktop's own shape stands in.
struct cursor_t {
    platform::CursorImage image;
    std::shared_ptr<D3DPlane> plane;
};

std::map<choice_t, cursor_t> loaded;
std::optional<choice_t> shown;

choice_t current_choice()
{
    const bool known = MouseCursorType >= 0 && MouseCursorType < std::ssize(desktop_shapes);
    return {AppSettings.CursorImage, known ? MouseCursorType : mouse_cursor::arrow,
            AppSettings.HWCursor != 0};
}

cursor_t load_cursor(const choice_t& choice)
{
    const std::vector<cursor_record_t>& records = CursorRecords();
    if (choice.type == mouse_cursor::hidden || choice.record < 0 ||
        choice.record >= std::ssize(records))
        return {};
    const cursor_record_t::shape_t& shape = records[choice.record].shapes[choice.type - 1];
    if (shape.picture_name().empty())
        return {};

    const std::u16string path = CreateFileName(file_row::picture, shape.picture_name());
    platform::Image picture = platform::DecodeImage(load_data_file(path).value_or(bytes_t{}));
    if (picture.empty()) {
        debug_printf(u"error: %s: the cursor's picture cannot be read.", path);
        return {};
    }

    const POINT hot_spot{std::clamp(shape.hot_x, 0, picture.width - 1),
                         std::clamp(shape.hot_y, 0, picture.height - 1)};
    cursor_t cursor{{picture.width, picture.height, hot_spot, std::move(picture.pixels)}};
    if (!choice.hardware)
        D3DPlane::CreateFromFile(path, cursor.plane);
    return cursor;
}

void show_on_desktop(const cursor_t& cursor, int type)
{
    if (cursor.plane)
        platform::host().set_cursor(SystemCursor::none);
    else if (cursor.image.pixels.empty())
        platform::host().set_cursor(desktop_shapes[type]);
    else
        platform::host().set_cursor(cursor.image);
}

void draw_into_frame(const cursor_t& cursor)
{
    const POINT pointer = platform::host().pointer_position();
    const pellmar::graphic::state_guard_t guard;
    cursor.plane->position.x = static_cast<float>(pointer.x - cursor.image.hot_spot.x);
    cursor.plane->position.y = static_cast<float>(pointer.y - cursor.image.hot_spot.y);
    cursor.plane->flags |= D3DPlane::kTransformDirty;
    cursor.plane->Render(false);
}

} // namespace

void UpdateMouseCursor()
{
    choice_t choice = current_choice();
    // A drawn cursor would freeze with the game.
    choice.hardware = choice.hardware || AppState.paused;

    auto found = loaded.find(choice);
    if (found == loaded.end())
        found = loaded.emplace(choice, load_cursor(choice)).first;
    const cursor_t& cursor = found->second;

    if (std::exchange(shown, choice) != choice)
        show_on_desktop(cursor, choice.type);
    if (cursor.plane)
        draw_into_frame(cursor);
}

void release_cursor()
{
    loaded.clear();
    shown.reset();
}

} // namespace app
