// Which part a record of the motion file makes, and how its values are read.

#include "battle/act/motion.h"
#include "battle/act/parts.h"
#include "corex/formats/tagged_value.h"

#include <memory>

namespace pellmar::battle::act {

namespace {

namespace option {
enum : std::uint32_t {
    from_area0 = 0x40000,
    user = 0x200000,
    targets = 0x400000,
    to_user = 0x800000,
    follow_user = 0x1000000,
    fixed_stride = 0x8000000,
};
}

namespace kind {
enum : std::int32_t {
    step = 1,
    damage = 2,
    se = 3,
    hitmark = 4,
    effect = 5,
    shake = 9,
    warp = 12,
    user_move = 14,
    voice = 15,
    blow = 16,
    singly = 17,
    alpha = 18,
    valets_flash = 19,
    recipro = 20,
    scale = 21,
    end_regard = 22,
    resume_music = 23,
    dark = 24,
    support = 25,
    passive_anime = 26,
    pause_bogey = 27,
    rise = 28,
    fall = 29,
    toss = 30,
    preload = 31,
};
}

/// The values of a record after its word, each read in its own way; a missing or unreadable one
/// keeps the default it is given.
class values_t {
public:
    explicit values_t(const tagged_value_t& record) : cursor_(record) { cursor_.next(); }

    values_t& integer(std::int32_t& field)
    {
        field = cursor_.next().get_int().value_or(field);
        return *this;
    }
    values_t& real(double& field)
    {
        field = tagged_value_as_double(cursor_.next(), field);
        return *this;
    }
    values_t& real(float& field)
    {
        field = cursor_.next().value_or(field);
        return *this;
    }
    /// A float of the file, kept as a double.
    values_t& single(double& field)
    {
        field = cursor_.next().value_or(static_cast<float>(field));
        return *this;
    }
    values_t& flag(bool& field)
    {
        field = cursor_.next().get_bool().value_or(field);
        return *this;
    }
    values_t& text(string_t& field)
    {
        if (const auto read = cursor_.next().as_string())
            field = *read;
        return *this;
    }
    values_t& text(wstring_t& field)
    {
        if (const auto read = cursor_.next().as_wide())
            field = *read;
        return *this;
    }

private:
    tagged_cursor_t cursor_;
};

template <class T>
std::shared_ptr<T> made()
{
    return std::make_shared<T>();
}

part_ptr make_moving(std::int32_t which, std::uint32_t options, values_t& values)
{
    switch (which) {
    case kind::step: {
        auto part = made<step_t>();
        values.real(part->height).real(part->height_back).real(part->time_out);
        values.real(part->time_back).real(part->end_offset).integer(part->end_kind);
        values.real(part->stride);
        part->who = part_targets_t::of(options);
        if (!part->who.user && !part->who.multi_targets && !part->who.supported_targets)
            part->who.user = !part->who.targets;
        part->to_user = (options & option::to_user) != 0;
        part->fixed_stride = (options & option::fixed_stride) != 0;
        return part;
    }
    case kind::warp: {
        auto part = made<warp_t>();
        values.integer(part->mode);
        return part;
    }
    case kind::user_move: {
        auto part = made<user_move_t>();
        values.integer(part->mode).real(part->offset).real(part->move_value).flag(part->dust);
        return part;
    }
    case kind::blow: {
        auto part = made<blow_t>();
        values.single(part->cell_time).flag(part->turn_to_hit).flag(part->cube_root);
        return part;
    }
    case kind::recipro: {
        auto part = made<recipro_t>();
        values.integer(part->mode).real(part->go_time).real(part->stay_time);
        values.real(part->return_time).real(part->offset_x).real(part->offset_z);
        return part;
    }
    case kind::rise: {
        auto part = made<rise_t>();
        values.real(part->rate);
        return part;
    }
    case kind::fall: {
        auto part = made<fall_t>();
        values.real(part->rate).real(part->hold).real(part->back_time).real(part->back_value);
        return part;
    }
    case kind::toss: {
        auto part = made<toss_t>();
        values.real(part->height).real(part->duration).real(part->span);
        values.real(part->spare1).real(part->spare2);
        return part;
    }
    default:
        return nullptr;
    }
}

/// The alpha and scale parts change everyone when the record names nobody.
part_targets_t everyone_unless_named(std::uint32_t options)
{
    part_targets_t who = part_targets_t::of(options);
    if (!who.user && !who.any_subject())
        who = {true, true, true, true};
    return who;
}

part_ptr make_showing(std::int32_t which, std::uint32_t options, values_t& values)
{
    switch (which) {
    case kind::damage: {
        auto part = made<damage_t>();
        values.integer(part->reaction_mask).integer(part->motion_offset);
        return part;
    }
    case kind::se: {
        auto part = made<se_t>();
        values.text(part->name).real(part->volume).flag(part->special);
        return part;
    }
    case kind::hitmark: {
        auto part = made<hitmark_t>();
        values.integer(part->number);
        part->at_user = (options & option::user) != 0;
        return part;
    }
    case kind::effect: {
        auto part = made<effect_t>();
        values.integer(part->number).integer(part->range).flag(part->measured);
        part->from_area0 = (options & option::from_area0) != 0;
        part->follow_user = (options & option::follow_user) != 0;
        return part;
    }
    case kind::shake: {
        auto part = made<shake_t>();
        values.real(part->amplitude).real(part->duration);
        return part;
    }
    case kind::voice: {
        auto part = made<voice_t>();
        values.integer(part->kind).integer(part->speaker);
        return part;
    }
    case kind::singly: {
        auto part = made<singly_t>();
        values.integer(part->number);
        return part;
    }
    case kind::alpha: {
        auto part = made<alpha_t>();
        values.single(part->target_alpha).single(part->total_time).single(part->in_time);
        values.single(part->out_time);
        part->who = everyone_unless_named(options);
        return part;
    }
    case kind::scale: {
        auto part = made<scale_t>();
        values.real(part->target_scale).single(part->total_time).single(part->in_time);
        values.single(part->out_time);
        part->who = everyone_unless_named(options);
        return part;
    }
    case kind::dark: {
        auto part = made<dark_t>();
        values.single(part->brightness).single(part->hold);
        return part;
    }
    case kind::support: {
        auto part = made<support_t>();
        values.integer(part->mode).text(part->motion_name).single(part->time1);
        values.single(part->time2).single(part->time3);
        return part;
    }
    case kind::passive_anime: {
        auto part = made<passive_anime_t>();
        values.integer(part->motion_no).real(part->duration);
        return part;
    }
    case kind::pause_bogey: {
        auto part = made<pause_bogey_t>();
        values.real(part->duration);
        return part;
    }
    case kind::resume_music: {
        auto part = made<resume_music_t>();
        values.integer(part->mode);
        return part;
    }
    case kind::valets_flash:
        return made<valets_flash_t>();
    case kind::end_regard:
        return made<end_regard_t>();
    case kind::preload:
        return made<preload_t>();
    default:
        return nullptr;
    }
}

} // namespace

part_targets_t part_targets_t::of(std::uint32_t options)
{
    const bool targets = (options & option::targets) != 0;
    return {.user = (options & option::user) != 0,
            .targets = targets,
            .supported_targets = targets && (options & motion_track::supported) != 0,
            .multi_targets = targets && (options & motion_track::group) != 0};
}

part_ptr make_part(std::int32_t kind, std::uint32_t options, const tagged_value_t& record)
{
    values_t values(record);
    if (part_ptr part = make_moving(kind, options, values))
        return part;
    return make_showing(kind, options, values);
}

} // namespace pellmar::battle::act
