// The command menu's ways out of the camp: loading, saving and returning to the title.

#include "battle/interface/hud/message_box.h"
#include "battle/life_cycle.h"
#include "camp/command_menu.h"
#include "camp/facilities.h"
#include "camp/system.h"
#include "camp/system_screens.h"
#include "core/window_commands.h"
#include "corex/files/file_names.h"
#include "data/text/text_tables.h"
#include "device/sound/sound_effects.h"
#include "save/save_game.h"
#include "script/lua_script.h"

namespace pellmar::camp {

namespace {

namespace text {
constexpr std::int32_t title_question = 31;
constexpr std::int32_t title_answer = 32;
constexpr std::int32_t title_notice = 33;
} // namespace text

constexpr std::string_view title_label = "return_title";
constexpr std::string_view call_tag = ": CallScript:";

system_screens_t* installed_screens = nullptr;

} // namespace

void set_system_screens(system_screens_t* screens)
{
    installed_screens = screens;
}

system_screens_t* system_screens()
{
    return installed_screens;
}

void command_menu_t::load_or_save(text_id id, const inputter::state_t& state)
{
    const bool save = id == command::save;
    if (save) {
        SaveGameState(nullptr, nullptr, false, false, save_kind::main);
        battle::auto_save_pending() = false;
    }
    // A script that opened the camp and waits for its answer does the loading or saving itself.
    if (auto* camp = dynamic_cast<camp_t*>(system->facility); camp && camp->scripted) {
        camp->result = save ? camp_t::result_save : camp_t::result_load;
        // A save comes back to the camp; a load goes where the game was saved.
        if (save)
            offer_command_on_return(id);
        sound::play_se(sound::cue::decide);
        state.consume();
        close_all();
        return;
    }
    system_screens_t* screens = system_screens();
    const bool opened = screens && (save ? screens->open_save() : screens->open_load());
    if (opened)
        state.consume();
    sound::play_se(opened ? sound::cue::decide : sound::cue::refuse);
}

void command_menu_t::ask_return_to_title(const inputter::state_t& state)
{
    // The answer and the notice after it keep the menu, so that a Yes always leads to the title.
    const auto held = std::dynamic_pointer_cast<command_menu_t>(self.lock());
    const auto box = Interface::make_query_msgbox(
        *system, bt_menu_text(text::title_question), bt_menu_text(text::title_answer),
        [held](bool yes) {
            if (!yes || !held)
                return;
            // In a dungeon the game is kept under the floor's name before the title comes.
            battle::save_with_floor_title();
            battle::auto_save_pending() = false;
            Interface::make_notice_msgbox(*held->system, bt_menu_text(text::title_notice), [held] {
                // The key that closed the notice goes no further.
                held->system->state().consume();
                held->return_to_title();
            });
        },
        false);
    if (box.expired()) {
        sound::play_se(sound::cue::refuse);
        return;
    }
    state.consume();
    sound::play_se(sound::cue::decide);
}

void command_menu_t::return_to_title()
{
    const auto hold = self.lock();
    close_all();
    InitScriptSystem();
    // The battle script's own return to the title; only when no path can be formed for it, the
    // running script's. When the label cannot be started there, the script entry starts again.
    std::u16string script;
    if (!CreateFileName(file_row::script, std::u16string_view(u"battle")).empty())
        script = u"battle";
    else if (const ScriptFrame* top = GetScriptFrame())
        script = top->name;
    if (!script.empty() && StartScript(script, title_label, call_tag))
        return;
    post_window_command(window_command::restart);
}

} // namespace pellmar::camp
