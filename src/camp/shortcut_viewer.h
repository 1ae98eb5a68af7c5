#pragma once

#include "camp/base_viewer.h"
#include "camp/facility.h"
#include "camp/node.h"
#include "data/state/party.h"
#include "platform/gfx/types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pellmar::camp {

/// The ten shortcut slots of one player (race 10 or 20) beside the shortcut registration menu,
/// with the slot being edited left open for a preview of what the row under the cursor would put
/// there. It takes no input.
class shortcut_viewer_t : public base_viewer_t {
public:
    using pieces_t = std::vector<std::shared_ptr<void>>;

    shortcut_viewer_t(const std::shared_ptr<shortcut_viewer_t>& self, system_t& system,
                      position_t position, std::int32_t race, std::uint32_t slot,
                      data::shortcut_entry_t candidate);

    /// Fills the edited slot's row as `action` would leave it (80 or 78 registers the candidate,
    /// 81 or 79 empties the slot, anything else keeps it) and appends its parts to `pieces`.
    void preview(pieces_t& pieces, text_id action);

    const std::int32_t race;
    const std::uint32_t slot;
    const data::shortcut_entry_t candidate;

private:
    /// Row 0 is the title, slot s row s + 1; a row without a number has only its label.
    void add_row(std::int32_t row, const std::int32_t* number, const wstring_t& label,
                 D3DCOLOR colour, const std::function<void(std::shared_ptr<void>)>& collect);
};

/// What a shortcut entry is called for party member `member`: the empty-slot text, the name of
/// the item the party holds (or of a new one of its kind), or the name of the skill.
wstring_t shortcut_label(const data::shortcut_entry_t& entry, std::int32_t member);

/// The first entry of `bank` (0 for race 10, 1 for race 20) in the shortcut table.
inline std::size_t shortcut_bank_start(std::size_t bank)
{
    return bank * data::shortcut_slots;
}

} // namespace pellmar::camp
