#include "battle/unit/object.h"

#include "battle/interface/actor/actor.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "battle/system.h"
#include "battle/unit/creation.h"
#include "corex/formats/binary_writer.h"
#include "corex/format.h"
#include "data/text/text_tables.h"

namespace pellmar::battle::unit {

object_t::object_t(const creation_t& creation, std::int32_t size)
    : hide_token(creation.hide_token), system_(*creation.system), serial_(creation.serial),
      base_row_(*creation.row), row_(creation.row),
      area_(stratum::grid_rect_t::square(creation.position, size))
{
}

object_t::~object_t() = default;

wstring_t object_t::name() const
{
    return bt_name(info_id());
}

wstring_t object_t::display_name() const
{
    wstring_t text = name();
    if (!text.empty())
        return text;
    // Rows that have no text still need something that tells them apart.
    return FormatString(u"R(%d)", base_id());
}

void object_t::append_voices(voice_list_t& out, std::int32_t kind) const
{
    if (row().voiced && can_voice(kind))
        out.push_back(sound::voice_t{.number = info_id(), .sub = 0, .group = kind});
}

voice_list_t object_t::voices(std::int32_t kind) const
{
    voice_list_t out;
    append_voices(out, kind);
    return out;
}

void object_t::store(binary_writer_t& writer) const
{
    writer.put("unit", serial_);
    writer.put("race", base_id());
}

void object_t::attach_to_actor()
{
    give_to_actor(hide_token);
}

void object_t::give_to_actor(const std::shared_ptr<void>& attachment) const
{
    if (!attachment)
        return;
    if (const auto actor = system_.facade().implement().find_actor(serial_))
        actor->handles.push_back(attachment);
}

} // namespace pellmar::battle::unit
