#pragma once

/// What an animation makes happen at its moments.

#include "corex/basic_string.h"
#include "platform/math/vector.h"

#include <cstdint>
#include <memory>

namespace pellmar::puppet {

class implement_t;
class puppet_t;
struct locus_param_t;

class event_t {
public:
    virtual ~event_t() = default;
    /// `owner` is null for a puppet that no handle holds.
    virtual void fire(puppet_t* owner, implement_t& puppet) const = 0;
};

/// The event types of the file.
namespace event_type {
inline constexpr int sound = 0;
inline constexpr int callback = 1;
inline constexpr int smoke = 2;
inline constexpr int show_accessory = 4;
inline constexpr int hide_accessory = 5;
inline constexpr int anime_accessory = 6;
inline constexpr int begin_locus = 7;
} // namespace event_type

class sound_t final : public event_t {
public:
    sound_t(wstring_t name, float volume) : name(std::move(name)), volume(volume) {}
    void fire(puppet_t* owner, implement_t& puppet) const override;

    const wstring_t name;
    const float volume;
};

/// Tells the owner's event callback.
class callback_t final : public event_t {
public:
    callback_t(std::int32_t id, double value) : id(id), value(value) {}
    void fire(puppet_t* owner, implement_t& puppet) const override;

    const std::int32_t id;
    const double value;
};

/// A puff of dust at a locator.
class smoke_t final : public event_t {
public:
    smoke_t(int locator, float size, bool raised) : locator(locator), size(size), raised(raised) {}
    void fire(puppet_t* owner, implement_t& puppet) const override;

    const int locator;
    const float size;
    const bool raised;
};

class sh_accessory_t : public event_t {
public:
    explicit sh_accessory_t(int slot) : slot(slot) {}
    const int slot;
};

/// Shows an accessory for as long as the animation plays, moved, turned and scaled on its locator.
class show_accessory_t final : public sh_accessory_t {
public:
    show_accessory_t(int slot, const D3DXVECTOR3& translation, const D3DXVECTOR3& rotation,
                     const D3DXVECTOR3& scale)
        : sh_accessory_t(slot), translation(translation), rotation(rotation), scale(scale)
    {
    }
    void fire(puppet_t* owner, implement_t& puppet) const override;

    const D3DXVECTOR3 translation;
    const D3DXVECTOR3 rotation; ///< Yaw, pitch, roll.
    const D3DXVECTOR3 scale;
};

class hide_accessory_t final : public sh_accessory_t {
public:
    using sh_accessory_t::sh_accessory_t;
    void fire(puppet_t* owner, implement_t& puppet) const override;
};

/// Plays a motion of an accessory's model, then `next` on and on.
class anime_accessory_t final : public event_t {
public:
    anime_accessory_t(int slot, string_t motion, string_t next)
        : slot(slot), motion(std::move(motion)), next(std::move(next))
    {
    }
    void fire(puppet_t* owner, implement_t& puppet) const override;

    const int slot;
    const string_t motion;
    const string_t next;
};

/// Starts a trail of the body (slot -1) or of an accessory.
class begin_locus_t final : public event_t {
public:
    begin_locus_t(int slot, std::shared_ptr<const locus_param_t> parameters)
        : slot(slot), parameters(std::move(parameters))
    {
    }
    void fire(puppet_t* owner, implement_t& puppet) const override;

    const int slot;
    const std::shared_ptr<const locus_param_t> parameters;
};

} // namespace pellmar::puppet
