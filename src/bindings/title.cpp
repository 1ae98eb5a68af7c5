// The title screen from scripts: its data files, its items, running it, its pages and modes, the
// extra menu of an item, and the flags of the scenes that the player has seen.

#include "adv/layers.h"
#include "bindings/families.h"
#include "corex/code_page.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/format.h"
#include "corex/log.h"
#include "platform/host/host.h"
#include "script/lua_script.h"
#include "script/variables.h"
#include "system/title_data.h"
#include "system/title_screen.h"

#include <array>

namespace {

constexpr std::size_t longest_table_name = 263;

std::u16string data_path(std::string_view name)
{
    return CreateFileName(file_row::data, to_wide(name, CP_UTF8));
}

/// A table name made from a script's pattern: one integer conversion takes `number`, "%%" is a
/// percent sign, and anything else stays as it is written.
std::string expand_table_name(std::string_view pattern, int number)
{
    std::string name;
    bool used = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 >= pattern.size()) {
            name += pattern[i];
            continue;
        }
        if (pattern[i + 1] == '%') {
            name += '%';
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < pattern.size() && std::string_view("-+ #0").find(pattern[end]) != std::string_view::npos)
            ++end;
        while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9' && end - i < 6)
            ++end;
        const bool integer = end < pattern.size() &&
                             std::string_view("diuxX").find(pattern[end]) != std::string_view::npos;
        if (used || !integer) {
            name += pattern[i];
            continue;
        }
        name += format_text(pattern.substr(i, end - i + 1), number);
        used = true;
        i = end;
    }
    return name;
}

void log_error(const char16_t* text)
{
    debug_printf(u"%s", text);
}

bool load_scramble_code(std::string_view file)
{
    const std::optional<bytes_t> bytes = load_data_file(data_path(file));
    if (!bytes || bytes->size() < 4) {
        log_error(u"Title: LoadScranbleCode error.");
        return false;
    }
    byte_reader_t reader(*bytes);
    TitleScrambleCode = reader.u32();
    return true;
}

bool add_title_item(std::string_view table, int number, std::string_view frames)
{
    if (!TitleScreen)
        return false;
    const auto name_of = [number](std::string_view pattern) {
        std::string name = number < 0 ? std::string(pattern) : expand_table_name(pattern, number);
        name.resize(std::min(name.size(), longest_table_name));
        return name;
    };
    const std::string table_name = name_of(table);
    const std::string frame_name = name_of(frames);
    const bool added = TitleAddItem(to_wide(table_name, CP_UTF8), to_wide(frame_name, CP_UTF8));
    if (!added)
        log_error(u"Title: AddItem error.");
    return added;
}

void end_add_title_item()
{
    if (TitleScreenObject* title = TitleScreen.get()) {
        auto& items = title->items;
        if (title->recorded != 0 && items.size() > title->recorded)
            items.erase(items.begin(), items.begin() + title->recorded);
        title->recorded = 0;
        TitleBuildCursor();
        title->reset_indices();
    }
    ReleaseTitleBalloon();
}

/// The pointer is put where it is, so that the next frame sees it.
void touch_pointer()
{
    platform::Host& host = platform::host();
    host.set_pointer_position(host.pointer_position());
}

void exec_title()
{
    if (TitleProcess())
        return;
    new CTitleProcess;
    if (TitleScreen) {
        SetScriptVar("Result", 0);
        touch_pointer();
    }
}

void active_mouse()
{
    touch_pointer();
    TitleInputHeld = true;
    if (CTitleProcess* title = TitleProcess()) {
        title->update_enabled = true;
        title->draw_enabled = true;
    }
}

void capture_title()
{
    TitleCapture();
    CaptureScreenLayer(u"title", nullptr, 1.0f, 0);
}

void set_title_page_entry(std::vector<std::int32_t>& list, int value)
{
    if (TitleMode < 0)
        return;
    if (list.size() <= static_cast<std::size_t>(TitleMode))
        list.resize(TitleMode + 1, 0);
    list[TitleMode] = value;
}

int get_save99_flag(int item)
{
    if (item < 0 || static_cast<std::size_t>(item) >= TitleFlagBytes.size())
        return 0;
    return TitleFlagBytes[item];
}

void set_save99_flag(int item, int value)
{
    if (item < 0 || static_cast<std::size_t>(item) >= TitleFlagBytes.size())
        return;
    TitleFlagBytes[item] = static_cast<std::uint8_t>(value);
    TitleSaveFlagData();
}

/// The names of the flags are in the language's code page, and so is the one looked for.
void set_memory(std::string_view name)
{
    std::u16string flag = to_wide(name, CP_UTF8);
    if (flag.empty()) {
        const char16_t* script = GetScriptStackName(0);
        if (!script)
            return;
        flag = script;
    }
    TitleSetMeFlag(to_narrow(flag, CP_ACP), true);
}

void me_menu(int item, std::u16string_view a, std::u16string_view b, std::u16string_view c,
             std::u16string_view d, std::u16string_view e, std::u16string_view f,
             std::u16string_view g, std::u16string_view h)
{
    const std::array<std::u16string, 8> owned{std::u16string(a), std::u16string(b),
                                              std::u16string(c), std::u16string(d),
                                              std::u16string(e), std::u16string(f),
                                              std::u16string(g), std::u16string(h)};
    std::array<const char16_t*, 8> texts{};
    for (std::size_t i = 0; i < owned.size(); ++i)
        texts[i] = owned[i].empty() ? nullptr : owned[i].c_str();
    TitleMeMenu(item, texts);
}

/// The name at `index` of the extra menu's item, or nothing.
std::optional<std::string> extra_menu_name(int index)
{
    const int item = TitleExtraMenu.item;
    if (item < 0 || static_cast<std::size_t>(item) >= TitleNameList.size())
        return std::nullopt;
    const std::vector<std::string_view> names = SplitTitleNames(TitleNameList[item]);
    if (index < 0 || static_cast<std::size_t>(index) >= names.size())
        return std::nullopt;
    return std::string(names[index]);
}

void me_call(int index, std::string_view label)
{
    const std::optional<std::string> name = extra_menu_name(index);
    if (!name)
        return;
    ReleaseTitleBalloon();
    CallScript(to_wide(*name, CP_UTF8), label);
}

void call_visual(int item, std::string_view, std::string_view, std::string_view)
{
    if (item < 0 || static_cast<std::size_t>(item) >= TitleNameList.size())
        return;
    ReleaseTitleBalloon();
    constexpr std::u16string_view viewer = u"title_cg";
    if (!ScriptExists(viewer, "normal"))
        return;
    const std::vector<std::string_view> names = SplitTitleNames(TitleNameList[item]);
    const std::string first = names.empty() ? std::string() : std::string(names.front());
    CallScript(viewer, !first.empty() && ScriptExists(viewer, first) ? first : "normal");
}

} // namespace

namespace bindings {

void bind_title(script::Binder& bind)
{
    bind("LoadTitleScranbleData", load_scramble_code);
    bind("LoadTitleNameData", [](std::string_view file) {
        const bool loaded = TitleLoadNameData(data_path(file));
        if (!loaded)
            log_error(u"Title: LoadName error.");
        return loaded;
    });
    bind("LoadTitleBalloonData", [](std::string_view file) {
        const bool loaded = TitleLoadBalloonData(data_path(file));
        if (!loaded)
            log_error(u"Title: LoadBalloon error.");
        return loaded;
    });
    bind("LoadTitlePageData", [](std::string_view file) { return TitleLoadPageData(data_path(file)); });
    bind("LoadTitleFlagData", [](int number) { return TitleLoadFlagData(number); });
    bind("InitTitle", TitleInit);
    bind("BeginAddTitleItem", [] {
        if (TitleScreen)
            TitleScreen->recorded = static_cast<std::uint32_t>(TitleScreen->items.size());
    });
    bind("_AddTitleItem", add_title_item);
    bind("EndAddTitleItem", end_add_title_item);
    bind("_ExecTitle", exec_title);
    bind("ExitTitle", [] {
        if (TitleScreen)
            TitleScreen->exit = true;
    });
    bind("CaptureTitle", capture_title);
    bind("InitMouse", [] {
        if (TitleScreen)
            TitleScreen->reset_indices();
    });
    bind("ActiveMouse", active_mouse);
    bind("SetTitleMode", [](int mode) { TitleMode = mode; });
    bind("GetTitleMode", [] { return TitleMode; });
    bind("SetTitlePageMax", [](int count) { set_title_page_entry(TitlePageMax, count); });
    bind("SetTitlePage", [](int page) { set_title_page_entry(TitlePageCurrent, page); });
    bind("GetTitlePage", TitleCurrentPage);
    bind("NextTitlePage", [] { StepTitlePage(1); });
    bind("BackTitlePage", [] { StepTitlePage(-1); });
    bind("GetSave99Flag", get_save99_flag);
    bind("SetSave99Flag", set_save99_flag);
    bind("CheckFlag", [](std::string_view name) { return TitleFindFlag(name); });
    bind("_SetMemory", set_memory);
    bind("SetFullCompFlag", [](bool save) { return TitleSetFullCompFlag(save); });
    bind("CheckFullCompFlag", TitleCheckFullCompFlag);
    bind("_MeMenu", me_menu);
    bind("_MeCall", me_call);
    bind("CaptureVisual", [](double) {});
    bind("_CallVisual", call_visual);
}

} // namespace bindings
