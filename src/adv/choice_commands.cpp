// Text, choices and save points.

#include "adv/backlog.h"
#include "adv/choice_menu.h"
#include "adv/commands.h"
#include "adv/engine.h"
#include "adv/layers.h"
#include "adv/message_window.h"
#include "adv/save_point.h"
#include "adv/system_flags.h"
#include "corex/app_settings.h"
#include "corex/code_page.h"
#include "corex/format.h"
#include "corex/log.h"
#include "corex/text.h"
#include "script/lua_script.h"
#include "script/variables.h"

namespace {

constexpr D3DCOLOR kHighlight = 0xFF0090FF;
constexpr std::size_t kMaxTitle = 63;
constexpr std::size_t kMaxChoice = 4094;

int default_item = -1;

/// While a loaded game runs up to its save point, the record answers for the player. Once the
/// replay has ended and the screen is being restored, the commands are the player's again.
bool replay_answers()
{
    return IsReplaying() && !SavePointState.restoring;
}

FontDesc menu_font(int kind)
{
    FontDesc desc;
    if (!pick_message_font(kind & 15, desc))
        desc.scale = 1.0f;
    return desc;
}

CSelectMenu& select_menu()
{
    if (CSelectMenu* menu = CurrentSelectMenu())
        return *menu;
    return *NewSelectMenu(nullptr);
}

} // namespace

void AdvCmd_text(std::u16string_view text)
{
    MessageWindowRecords.window().pending.push_back(PrepareMessageText(text));
}

void AdvCmd_name(std::u16string_view name)
{
    MessageWindowRecord& record = MessageWindowRecords.window();
    if (name.starts_with(u"#")) {
        record.name = GetGlobalWord(leading_int(name.substr(1)));
    } else if (name.starts_with(u"*")) {
        record.name.clear();
    } else {
        record.name = name;
    }
    record.nameWidth = -1;
}

void AdvCmd_font(float scale, int weight, bool italic, bool underline, bool strikeout,
                 std::u16string_view face, int red, int green, int blue)
{
    MessageWindowRecord& record = MessageWindowRecords.window();
    FontDesc desc;
    if (!face.empty()) {
        desc = GetLanguageFontDescA();
        desc.lf.set_face(face);
        record.defaultFont = false;
    } else {
        desc = DefaultMessageFont();
        record.defaultFont = true;
    }
    desc.lf.lfHeight = static_cast<int>(static_cast<int>(AppSettings.BaseFontHeight * 1.1) * scale);
    if (weight >= 0)
        desc.lf.lfWeight = weight;
    desc.lf.lfItalic = italic;
    desc.lf.lfUnderline = underline;
    desc.lf.lfStrikeOut = strikeout;
    const FontDesc language = GetLanguageFontDescA();
    const bool sameWeight = desc.lf.lfWeight == language.lf.lfWeight;
    desc.flags = sameWeight && language.flags != FontDesc::proportional ? 4 : 2;
    record.font = desc;
    record.colour = 0xFF000000 | (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF);
}

void AdvCmd_newmenu(int font)
{
    RemoveSelectMenu();
    const FontDesc desc = menu_font(font);
    NewSelectMenu(desc.lf.lfHeight ? &desc : nullptr);
    default_item = -1;
}

void AdvCmd_clearmenu()
{
    RemoveSelectMenu();
    default_item = -1;
}

void AdvCmd_param(std::u16string_view text, int value, std::u16string_view extra)
{
    if (replay_answers())
        return;
    std::uint32_t flags = 0;
    D3DCOLOR colour = 0xFFFFFFFF;
    char16_t shortcut = 0;
    bool shown = false;
    bool isDefault = false;
    std::size_t at = 0;
    while (at < text.size() && text[at] < u'A') {
        const char16_t option = text[at];
        if (option == u'!') {
            isDefault = true;
            ++at;
        } else if (option == u'&') {
            ++at;
            shown = true;
            if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
                shown = text[at++] == u'+';
            if (at < text.size()) {
                if (text[at] < 128)
                    shortcut = text[at];
                ++at;
            }
        } else if (option == u'*') {
            colour = kHighlight;
            flags |= 8;
            ++at;
        } else if (option == u'+') {
            flags |= 4;
            ++at;
        } else {
            break;
        }
    }
    if (at >= text.size()) {
        RemoveSelectMenu();
        return;
    }
    CSelectMenu& menu = select_menu();
    const std::u16string body(text.substr(at));
    const bool printable = shortcut > 32 && shortcut < 127;
    const std::u16string shownText =
        shown && printable ? format_text(u" %s(%c) ", body, static_cast<char>(shortcut))
                           : format_text(u" %s ", body);
    if (isDefault)
        default_item = static_cast<int>(menu.items.size());
    menu.AddChoice(shownText, value, flags, colour, extra, shortcut);
}

void AdvCmd_select(int id, bool cancel, int cursor, const std::string_view* texts, int count)
{
    RequestSaveSnapshot();
    if (SavePointState.restoring)
        SavePointState.restoreChanged = true;
    if (replay_answers()) {
        SavePointPick pick;
        if (TakeReplayPick(pick)) {
            ScriptVarMap.set_integer("Result", pick.result);
            ScriptVarMap.set_integer("Code", pick.code);
            // The backlog is rebuilt with the choice, where the choice is one of these texts.
            const int first = count > 0 && texts[0].starts_with("$") ? 1 : 0;
            if (pick.result >= 0 && first + pick.result < count &&
                !texts[first + pick.result].empty() && !GetSystemFlag(system_flag::disable_log))
                Backlog::Instance().AddEntry(utf8_to_wide(texts[first + pick.result]), u"", 0, u"",
                                             0, u"", 0);
        } else {
            debug_printf(u"Script Loading Error. select(%d)", id);
        }
        RemoveSelectMenu();
        default_item = -1;
        return;
    }
    CSelectMenu& menu = select_menu();
    int first = 0;
    if (count > 0 && texts[0].starts_with("$")) {
        menu.caption = utf8_to_wide(texts[0].substr(1));
        first = 1;
    }
    for (int i = first; i < count && !texts[i].empty(); ++i) {
        std::u16string text = utf8_to_wide(texts[i]);
        if (text.size() > kMaxChoice)
            text.resize(kMaxChoice);
        menu.AddChoice(u" " + text + u" ", i - first, 0, 0xFFFFFFFF, u"", 0);
    }
    menu.number = id;
    FlushMessageTexts();
    if (menu.items.empty()) {
        // Nothing to choose from: the script goes on as after a cancel.
        ScriptVarMap.set_integer("Result", -1);
        ScriptVarMap.set_integer("Code", -1);
        RemoveSelectMenu();
        default_item = -1;
        return;
    }
    MessageWaitCursorOff();
    const int start = cursor >= 1 ? cursor : std::max(0, default_item);
    menu.Run(start, cancel);
    AdvEngineState.selecting = true;
    default_item = -1;
    if (!GetSystemFlag(system_flag::reserved_15) && AppSettings.MsgSkipLowCancel == 0)
        SetSkipMode(false);
}

void AdvCmd_save(std::u16string_view title, std::string_view label, bool flag)
{
    if (replay_answers())
        return;
    const std::size_t depth = GetScriptStackSize();
    if (depth >= 2) {
        const auto name = [](std::size_t at) {
            const char16_t* text = GetScriptStackName(at);
            return std::u16string(text ? text : u"");
        };
        const auto where = [](std::size_t at) {
            const char* text = GetScriptStackLabel(at);
            return std::string(text ? text : "");
        };
        debug_printf(u"Save: warning. save nest(%d) \"%s\" [%s]", static_cast<int>(depth), name(0),
                     where(0));
        debug_printf(u"                     caller \"%s\" [%s]", name(1), where(1));
        return;
    }
    std::u16string_view shown = title.starts_with(u"*") ? title.substr(1) : title;
    SavePointState.title = std::u16string(shown.substr(0, std::min(shown.size(), kMaxTitle)));
    ResetSavePointRecord();
    SavePointState.noLabel = label.empty();
    SavePointState.label = label;
    if (const char16_t* name = GetScriptStackName(0))
        SavePointState.script = name;
    if (GetSystemFlag(system_flag::save_enable))
        if (save_points_t* points = save_points())
            points->record(SavePointState.title,
                           label.empty() ? nullptr : std::string(label).c_str(), flag);
}

void AbortSavePoint()
{
    if (IsReplaying())
        SavePointState.pageCount = SavePointState.targetPages;
}
