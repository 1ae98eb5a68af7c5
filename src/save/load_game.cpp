#include "save/save_game.h"

#include "adv/engine.h"
#include "adv/save_point.h"
#include "adv/system_flags.h"
#include "core/process.h"
#include "corex/clock.h"
#include "corex/files/game_path.h"
#include "corex/language/catalog.h"
#include "corex/log.h"
#include "data/state/game_data.h"
#include "device/sound/music.h"
#include "device/sound/sound_effects.h"
#include "save/import.h"
#include "save/save_image.h"
#include "save/slots.h"
#include "script/lua_script.h"
#include "script/variables.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int imported_title_text = 47;
constexpr int imported_script_text = 48;
constexpr int imported_label_text = 49;
constexpr std::size_t pick_size = 8;

/// What a save file holds, read and checked before anything of the running game changes.
struct loaded_save_t {
    SaveImage image;
    ScriptVariables variables;
    byte_view_t game_data;
    SavePointResume resume;
};

/// The pages and picks of the resume record; an empty resume when it does not add up.
SavePointResume read_resume_record(const SaveImage& image)
{
    SavePointResume resume;
    byte_reader_t reader(image.resume);
    reader.skip(4);
    const std::int32_t pages = reader.i32();
    const std::uint32_t count = reader.u32();
    if (!reader.ok() || !reader.expect(count, pick_size))
        return resume;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::int32_t result = reader.i32();
        resume.picks.push_back({result, reader.i32()});
    }
    resume.pageCount = std::max(pages, 0);
    return resume;
}

/// A script name from a file becomes a path: it must stay among the game's scripts.
bool is_plain_script_name(std::string_view name)
{
    return name.find("..") == std::string_view::npos && name.find(':') == std::string_view::npos &&
           !name.starts_with('\\') && !name.starts_with('/');
}

/// The variables and the game data of the body; false when either cannot be read.
bool read_body(loaded_save_t& save)
{
    if (save.image.body.empty())
        return true;
    byte_reader_t reader(save.image.body);
    if (!save.variables.read(reader)) {
        debug_printf(u"%S:%s: error. Script::SetData", "script", u"LoadScriptData");
        debug_printf(u"%s:%s: error. LoadScriptData", u"saveload", u"LoadGameData");
        return false;
    }
    save.game_data = reader.rest();
    return true;
}

/// Runs the replay once the script call that asked for the load has returned: the running Lua
/// state must not be changed under it.
class resume_process_t final : public CProcess {
public:
    explicit resume_process_t(SavePointResume resume)
        : CProcess("Load"), resume_(std::move(resume))
    {
    }
    int update(double /*dt*/) override
    {
        if (!started_) {
            started_ = true;
            ReplayToSavePoint(resume_);
            Release();
        }
        return 0;
    }
    int draw() override { return 0; }

private:
    SavePointResume resume_;
    bool started_ = false;
};

void resume_story(SavePointResume resume)
{
    InitScriptSystem();
    const LuaScript* host = LuaScript::Get();
    if (host && host->in_call())
        new resume_process_t(std::move(resume));
    else
        ReplayToSavePoint(resume);
}

/// A loaded suspend save leaves its slot, and stays in a backup until it is replaced.
void retire_suspend_save()
{
    const std::u16string suspend = save_file_path(save_slot::file_number(save_slot::suspend));
    if (CopyFileRetry(save_file_path(save_slot::suspend_backup_file), suspend))
        DeleteFileRetry(suspend);
    RefreshSlotTable(true);
}

/// Reads the global game data file's variables; false when it has none.
bool read_global_variables(SaveImage& image, ScriptVariables& variables)
{
    if (!LoadSaveFile(save_file_path(save_slot::global_file), 0, image) || image.body.empty())
        return false;
    byte_reader_t reader(image.body);
    return variables.read(reader);
}

/// Another game's data is read beside the running game, which it must leave as it is: the import
/// gathers from it later.
int read_for_import(const loaded_save_t& save, std::u16string_view path)
{
    LastImportedSave = pellmar::data::read_imported_game_data(save.game_data);
    if (LastImportedSave)
        return save_result::done;
    debug_printf(u"%s:%s: error. game data of %s", u"saveload", u"LoadGameData", path);
    return save_result::rejected;
}

/// Whether the save's script can go on at its label. The script is asked with the save's own
/// variables in place (a save without a body keeps the running ones), so that it can refuse a
/// save that names a place it does not hold.
bool can_resume(loaded_save_t& save)
{
    const bool has_variables = !save.image.body.empty();
    if (has_variables)
        std::swap(ScriptVarMap, save.variables);
    const bool exists = ScriptExists(save.resume.script, save.resume.label);
    if (has_variables)
        std::swap(ScriptVarMap, save.variables);
    return exists;
}

} // namespace

int LoadGameData(bool other_folder, int command, bool data_only)
{
    const std::optional<int> found = slot_of_load_command(command);
    if (!found)
        return save_result::unknown_command;
    const int slot = *found;
    if (other_folder)
        LastImportedSave.reset();
    loaded_save_t save;
    const std::u16string path = save_file_path(save_slot::file_number(slot), other_folder);
    if (!LoadSaveFile(path, 0, save.image))
        return save_result::unreadable;
    SaveHeader& header = save.image.header;
    if (other_folder) {
        header.set_title(catalog_text(catalog_t::saveload, imported_title_text));
        header.set_script(wide_to_utf8(catalog_text(catalog_t::saveload, imported_script_text)));
        header.set_label(wide_to_utf8(catalog_text(catalog_t::saveload, imported_label_text)));
    } else {
        save.resume = read_resume_record(save.image);
    }
    if (!data_only && !is_plain_script_name(header.script_text())) {
        debug_printf(u"%s:%s: error. script \"%s\" (%s)", u"saveload", u"LoadGameData",
                     header.script_text(), path);
        return save_result::unreadable;
    }
    if (!read_body(save)) {
        debug_printf(u"%s:%s: error. variables of %s", u"saveload", u"LoadGameData", path);
        return save_result::rejected;
    }
    if (other_folder && data_only)
        return read_for_import(save, path);

    if (!data_only) {
        const char16_t* running = GetScriptStackName(0);
        save.resume.script = header.script[0] ? utf8_to_wide(header.script_text())
                                              : std::u16string(running ? running : u"");
        save.resume.label = header.label_text();
        save.resume.title = header.title_text();
        if (!can_resume(save)) {
            debug_printf(u"%s:%s: error. script \"%s\" has no [%s], or cannot go on there with "
                         u"the variables of %s",
                         u"saveload", u"LoadGameData", save.resume.script, save.resume.label, path);
            return save_result::rejected;
        }
    }
    // From here on the running game gives way, all or nothing: the game data is checked first.
    // A full load ends the story's scenes before the state is replaced, so that nothing they
    // leave behind as they end reaches the loaded game.
    const bool has_body = !save.image.body.empty();
    if (has_body && !CanReadGameData(save.game_data)) {
        debug_printf(u"%s:%s: error. game data of %s", u"saveload", u"LoadGameData", path);
        return save_result::rejected;
    }
    if (!data_only) {
        (slot == save_slot::suspend ? SuspendSaveImage : MainSaveImage) = save.image;
        ShutdownAdvEngine();
        if (!other_folder)
            TakeLoadedSlotPicture(slot);
    }
    if (has_body)
        ReadGameData(save.game_data);
    if (data_only)
        InitAdvEngine(false, false);
    if (!save.image.body.empty()) {
        ScriptVarMap = std::move(save.variables);
        if (!data_only) {
            pellmar::sound::play_se(pellmar::sound::cue::decide);
            BgmStopFade();
        }
        for (const int flag :
             {system_flag::load_enable, system_flag::save_enable, system_flag::restart_enable})
            SystemFlags[flag] = 1;
    }
    LoadMemoryVars();
    if (data_only)
        return save_result::done;

    resume_story(std::move(save.resume));
    if (slot == save_slot::suspend)
        retire_suspend_save();
    LastLoadTime = GetElapsedSeconds();
    LastLoadedSlot = slot;
    return save_result::done;
}

bool LoadMemoryVars()
{
    SaveImage image;
    ScriptVariables remembered;
    if (!read_global_variables(image, remembered))
        return false;
    for (const std::string& name : MemoryVarList)
        ScriptVarMap.set_bits(name, remembered.bits(name));
    return true;
}

bool RedefinitionMemoryVar(const char* name)
{
    SaveImage image;
    ScriptVariables stored;
    if (!read_global_variables(image, stored))
        return false;
    if (name) {
        if (!name[0])
            return false;
        stored.set_bits(name, static_cast<std::uint64_t>(FindScriptVar(name)));
    } else {
        for (const std::string& remembered : MemoryVarList)
            stored.set_bits(remembered, static_cast<std::uint64_t>(FindScriptVar(remembered)));
    }

    // The section keeps its order; the names that it lacks go at its end.
    byte_reader_t reader(image.body);
    reader.skip(8);
    const std::uint32_t length = reader.u32();
    byte_reader_t entries = reader.section(length - 12);
    byte_writer_t section;
    section.bytes(byte_view_t(image.body).first(12));
    std::vector<std::string> present;
    while (!entries.at_end()) {
        const std::string entry(entries.terminated_text());
        entries.skip(8);
        section.terminated_text(entry);
        section.u64(stored.bits(entry));
        present.push_back(entry);
    }
    for (const auto& [entry, bits] : stored.entries())
        if (std::ranges::find(present, entry) == present.end()) {
            section.terminated_text(entry);
            section.u64(bits);
        }
    section.patch(8, static_cast<std::uint32_t>(section.size()));
    bytes_t body = section.take();
    body.insert(body.end(), image.body.begin() + length, image.body.end());
    image.body = std::move(body);
    return WriteSaveFile(save_file_path(save_slot::global_file), image);
}
