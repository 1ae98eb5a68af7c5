// A unit's saved form, and tying up its hold once every unit of a battle is back.

#include "battle/system.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit.h"
#include "corex/formats/binary_writer.h"

namespace pellmar::battle::unit {

void unit_t::store(binary_writer_t& writer) const
{
    object_t::store(writer);
    writer.put("x", area().x0);
    writer.put("z", area().z0);
    writer.put("dir", dir);
    writer.put("seeds", seeds.state);
    writer.put("type", flags.bits);
    store_logic(writer);
    {
        const auto scope = writer.array("general");
        writer.put(general);
    }
    if (hug) {
        const auto scope = writer.array("hug2");
        writer.put(hug->held_serial);
        writer.put(hug->holder_serial);
        writer.put(hug->dir);
        writer.put(hug->position.x);
        writer.put(hug->position.z);
        writer.put(hug->first_position.x);
        writer.put(hug->first_position.z);
        writer.put(hug->held_position.x);
        writer.put(hug->held_position.z);
    }
}

bool unit_t::relink(const serial_map_t& serials)
{
    // A grabber whose holder has already linked the two keeps that hold: releasing it for not
    // being the holder would undo the hold whenever the holder came first.
    if (!hug || held_by.lock())
        return false;
    const auto mapped = [&](serial_t serial) {
        const auto found = serials.find(serial);
        return found == serials.end() ? serial : found->second;
    };
    const serial_t holder = mapped(hug->holder_serial);
    const serial_t held = mapped(hug->held_serial);
    if (holder == serial()) {
        if (const unit_ptr partner = system().units.by_serial(held)) {
            // The hold is made anew between the two, but where they stood when it began, and
            // whence the grabber came, are what was saved: it is to drop back there.
            const hug_t saved = *hug;
            hug_link(*this, *partner);
            hug->position = saved.position;
            hug->first_position = saved.first_position;
            hug->held_position = saved.held_position;
            hug->dir = saved.dir;
            return true;
        }
    }
    release_hold();
    return false;
}

} // namespace pellmar::battle::unit
