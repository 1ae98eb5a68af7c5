// The start of a camp visit: the query interface it works through, and the process "Camp".

#include "battle/driver/io.h"
#include "camp/captions.h"
#include "camp/facilities.h"
#include "camp/system.h"
#include "core/core_process.h"
#include "data/query/data_io.h"
#include "device/sound/sound_effects.h"

namespace pellmar::camp {

std::shared_ptr<io_t> make_visit_io()
{
    if (std::shared_ptr<io_t> battle = battle::io_t::create())
        return battle;
    auto own = std::make_shared<camp_io_t>();
    own->bind_captions([](const wstring_t& text, const hold_t& owner, bool reset) {
        if (const auto captions = current_captions())
            captions->set_captions(text, owner, reset);
    });
    return own;
}

bool start_visit(std::shared_ptr<facilitator_t> facility)
{
    return start_session(make_visit_io(), std::move(facility)) != 0;
}

std::shared_ptr<system_t> open_from_battle(const std::shared_ptr<io_t>& io, std::int32_t kind,
                                           std::int32_t param)
{
    if (kind == 1) {
        start_session(io, make_camp(1));
    } else if (kind == 10) {
        auto shortcut = std::make_shared<shortcut_t>();
        shortcut->shortcut_param = param;
        start_session(io, std::move(shortcut));
    } else {
        sound::play_se(sound::cue::refuse);
        return nullptr;
    }
    return process::immediate::camp_process_record.system<system_t>();
}

} // namespace pellmar::camp
