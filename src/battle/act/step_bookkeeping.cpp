// When the next step of a hand-over may start, and what it waits for: walks of several units
// overlap, an action waits for the walk that brought its user, and a unit that walks twice
// finishes its first walk.

#include "battle/act/participants.h"
#include "battle/act/sequence.h"
#include "battle/interface/interface.h"
#include "core/nodes/driver.h"

namespace pellmar::battle::act {

namespace {

namespace step_kind {
enum : std::int32_t { walk = 1, action = 2 };
}

/// An action that follows a walk leaves the walkers this long to settle.
constexpr double after_walk = 0.25;

/// Opens when the units' nodes of the second driver are done, on the main driver.
anchor_t watch_second(Interface::interface_t& face, std::vector<serial_t> units)
{
    const anchor_t join = face.nodes_of_actors(Interface::lane::b, std::move(units));
    return face.driver_a()->push(face.wait_watch(join));
}

} // namespace

sequence_t::step_note_t sequence_t::note_step(std::int32_t kind, serial_t id, std::int32_t user)
{
    step_note_t note;
    note.repeated = kind == step_kind::walk && noted.contains(id);
    note.previous = last_kind == kind && kind != step_kind::action ? 0 : last_id;
    last_id = id;
    last_kind = kind;
    last_user = user;
    last_end.reset();
    if (kind == step_kind::walk)
        noted.insert(id);
    else
        noted.clear();
    return note;
}

anchor_t sequence_t::link_step(anchor_t& anchor, serial_t unit, bool skip, bool prefer_second)
{
    const auto& joined = prefer_second && join2 ? join2 : join;
    if (!skip && joined) {
        // The stopper opens once both the old anchor and the join have finished.
        auto stopper = driver::make_stopper(anchor);
        anchor->push(joined)->push(stopper);
        anchor = std::move(stopper);
    }
    chain[unit] = anchor;
    return anchor;
}

anchor_t begin_walk(sequence_t& seq, serial_t unit)
{
    Interface::interface_t& face = *seq.face;
    seq.step_kind = step_kind::walk;
    const auto note = seq.note_step(step_kind::walk, unit, 0);

    anchor_t anchor;
    if (!note.repeated && seq.grouped == 0) {
        anchor = watch_second(face, {unit, note.previous});
    } else {
        seq.grouped = 0;
        anchor = face.nodes_of_actors(Interface::lane::a, {unit, note.previous});
    }
    return seq.link_step(anchor, unit, false, false);
}

anchor_t begin_action(sequence_t& seq, serial_t user, const subject_list_t& subjects,
                      std::int32_t warp_arg, bool has_warp)
{
    Interface::interface_t& face = *seq.face;
    const std::int32_t old_kind = std::exchange(seq.step_kind, step_kind::action);

    // The second half of a warp goes on from the first half's anchor.
    anchor_t anchor;
    if (warp_arg != 0 && warp_arg == seq.last_user && seq.last_kind == step_kind::action)
        anchor = seq.last_end.lock();
    const bool reused = anchor != nullptr;
    const auto note = seq.note_step(step_kind::action, user, warp_arg);

    if (!reused) {
        if (has_warp) {
            anchor = face.nodes_of_actor(Interface::lane::b, user);
        } else {
            std::vector<serial_t> units{user, note.previous};
            for (const subject_t& subject : subjects)
                units.push_back(subject.id);
            anchor = seq.grouped != 0 ? face.nodes_of_actors(Interface::lane::a, std::move(units))
                                      : watch_second(face, std::move(units));
        }
    }
    if (old_kind == step_kind::walk)
        anchor = anchor->push(face.wait_time(after_walk));
    seq.grouped = 0;
    seq.last_end = anchor;
    return seq.link_step(anchor, user, reused, has_warp);
}

} // namespace pellmar::battle::act
