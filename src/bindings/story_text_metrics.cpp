// The message font's metrics, the text layout settings and the look of the choice windows.

#include "adv/choice_menu.h"
#include "adv/commands.h"
#include "adv/message_text.h"
#include "adv/message_window.h"
#include "bindings/families.h"
#include "corex/code_page.h"
#include "corex/files/file_names.h"
#include "device/font/user_icon.h"
#include "device/graphics/texture.h"
#include "platform/file.h"

#include <filesystem>
#include <optional>

namespace {

constexpr std::int32_t kUnset = 0x7FFFFFFF;

int message_length(std::u16string_view text, bool graphemes)
{
    return GetMessageLength(PrepareMessageText(text), graphemes ? 2 : 1);
}

script::BoolObject load_user_icon(std::u16string_view path, int columns, int rows, int size)
{
    if (path.empty()) {
        release_user_icon_texture();
        return {0};
    }
    // Players may choose any picture of their own, so an absolute path is taken as it is.
    const bool absolute = platform::native_path(path).is_absolute();
    const std::u16string file =
        absolute ? std::u16string(path) : CreateFileName(file_row::picture, path);
    return {load_user_icon_texture(file, columns, rows, size) ? 1 : 0};
}

/// Nil when the path has no UTF-8 form, as a file name of bytes that are not UTF-8 has none.
std::optional<std::string> user_icon_path()
{
    const D3DFont_UserIcon& icon = global_user_icon();
    return icon.texture ? wide_to_utf8_exact(icon.texture->path()) : std::string();
}

script::UserIconInfo user_icon_info()
{
    const D3DFont_UserIcon& icon = global_user_icon();
    return {icon.columns, icon.rows, icon.cellSize};
}

} // namespace

void bindings::bind_story_text_metrics(script::Binder& bind)
{
    bind("_GetTextFontSizeBase", BaseFontSize);
    bind("_GetTextHeightBase", BaseLineHeight);
    bind("_GetTextFontSize", CurrentFontSize);
    bind("_GetTextHeight", [] { return CurrentFontSize() + BaseLineHeight() - BaseFontSize(); });
    bind("_SetTextDrawTime", [](double time) { AdvMessageMetrics.drawTime = time; });
    bind("_SetTextDrawPoint", [](int x, int y) {
        AdvMessageMetrics.drawX = x < -10000 ? kUnset : x;
        AdvMessageMetrics.drawY = y < -10000 ? kUnset : y;
    });
    bind("_SetTextColumn",
         [](int columns) { AdvMessageMetrics.columns = columns < 1 ? 28 : columns; });
    bind("_GetTextColumn",
         [] { return MessageWindowRecords.window().visible ? 28 : AdvMessageMetrics.columns; });
    bind("_GetMsgLength", message_length);
    bind("_SetMenuPos", [](float x, float y) { MenuDefaultLook.position = {x, y}; });
    bind("_SetMenuColor", [](int a, int r, int g, int b) {
        MenuDefaultLook.colour = static_cast<D3DCOLOR>((a & 0xFF) << 24 | (r & 0xFF) << 16 |
                                                       (g & 0xFF) << 8 | (b & 0xFF));
    });
    bind("_LoadUserIcon", load_user_icon);
    bind("_ReleaseUserIcon", release_user_icon_texture);
    bind("_GetUserIconPath", user_icon_path);
    bind("_GetUserIconInfo", user_icon_info);
    bind("_SetMenuDefaultFrame", [](std::u16string_view name) {
        SetMenuDefaultFrame(CreateFileName(file_row::picture, name));
    });
}
