// Motions that a body holds for as long as someone keeps the token.

#include "battle/interface/actor/motion_table.h"
#include "battle/interface/types.h"
#include "puppet/puppet.h"

namespace pellmar::Interface {
namespace {

puppet::face_ex face_of(const motion_entry_t& entry)
{
    return {entry.code, entry.flag};
}

} // namespace

std::shared_ptr<const void> hold_body_motion(puppet::puppet_t& body, std::int32_t motion, bool idle,
                                             bool restart)
{
    const motion_entry_t& entry = motion_entry(motion);
    return body.add_passive(entry.name, motion, idle, restart, face_of(entry));
}

std::shared_ptr<const void> freeze_body(puppet::puppet_t& body)
{
    return hold_body_motion(body, motion_no::freeze, false);
}

} // namespace pellmar::Interface
