#include "corex/files/game_path.h"
#include "corex/files/save_file.h"
#include "corex/formats/zip_block.h"
#include "data/state/game_data.h"
#include "fuzz/fuzz.h"
#include "save/save_game.h"
#include "save/save_image.h"
#include "save/slots.h"
#include "script/variables.h"
#include "support/corex/virtual_machine.h"

namespace {

/// The save folder of the run. Never destroyed, as the folders stay installed.
void install_machine()
{
    static const auto* const machine = new support::virtual_machine_t;
    static_cast<void>(machine);
}

/// The unpacked bytes of a slot's file.
bytes_t saved(int slot)
{
    return ReadSaveBytes(save_file_path(save_slot::file_number(slot))).value_or(bytes_t{});
}

} // namespace

fuzz::target_t fuzz::save_file()
{
    // The bytes are a save file's contents; the picture reader takes them as they are.
    const auto run = [](byte_view_t bytes) {
        install_machine();
        const std::optional<bytes_t> block = ByteToZip(bytes);
        if (!block || !SaveFile(save_file_path(save_slot::file_number(1)), *block))
            return;
        SlotInfo info;
        ReadSlotInfo(0, save_file_path(save_slot::file_number(1)), info);
        GetSaveFileVersion(save_file_path(save_slot::file_number(1)));
        if (LoadGameData(false, 40201, true) == 0)
            SaveGameState(u"Again", "top", false, false, 0);
        ReadSlotPicture(bytes, 1);
        // The same bytes as a packed file of their own, and as the note of a cut-off slot change.
        if (SaveFile(save_file_path(save_slot::file_number(2)), bytes))
            ReadSlotInfo(0, save_file_path(save_slot::file_number(2)), info);
        const std::u16string note =
            replace_path_extension(save_file_path(save_slot::working_file), u".undo");
        if (bytes.size() < 64 && SaveFile(note, bytes))
            UndoUnfinishedSlotChange();
    };
    const auto seeds = [] {
        install_machine();
        pellmar::data::reset_game_data();
        ScriptVarMap.clear();
        SaveGameState(u"Empty", "top", false, false, 0);
        SaveGameData(40400, true);
        ScriptVarMap.set_integer("Way", 2);
        ScriptVarMap.set_real("Time", 1.5);
        SaveGameState(u"Two variables", "top", false, false, 0);
        SaveGameData(40402, true);
        return std::vector{saved(0), saved(2)};
    };
    return {.run = run, .seeds = seeds};
}
