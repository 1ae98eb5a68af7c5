#pragma once

#include "puppet/implement.h"

namespace pellmar::puppet {

/// The drawable figure of a character or a thrown thing. It runs and draws until this handle is
/// released. Its place, scale and tints are the fields of `impl`.
class puppet_t {
public:
    struct play_result_t {
        bool started = false;
        anime_timing_t timing;
    };

    /// `name` is that of the sprite or mesh file, and of the definition. An `unregistered` puppet
    /// neither runs nor draws: it keeps its files loaded and answers questions. A model made
    /// `own_body` is its holder's alone: no other body shares its meshes.
    puppet_t(const render_host_t& host, std::int32_t kind, const wstring_t& name, float base_scale,
             bool large, bool unregistered = false, bool own_body = false);
    puppet_t(const render_host_t& host, const wstring_t& name, float base_scale,
             const effect_body_t& effect, bool unregistered = false);
    /// Adopts and registers a clone.
    explicit puppet_t(std::shared_ptr<implement_t> copy);
    puppet_t(const puppet_t&) = delete;
    puppet_t& operator=(const puppet_t&) = delete;
    ~puppet_t();

    /// Null unless the body is an image.
    std::shared_ptr<puppet_t> clone() const;

    holder_t& body() const { return impl->body(); }

    /// Plays an animation once, for at least `minimum` seconds; then the passive ones go on.
    play_result_t play(const string_t& name, face_ex face = {}, double minimum = 0);

    /// Asks for an animation for as long as the result is held; see `implement_t::add_passive`.
    [[nodiscard]] std::shared_ptr<passive_t> add_passive(const string_t& name,
                                                         std::int32_t priority, bool idle = false,
                                                         bool always_new = false,
                                                         face_ex face = {});
    std::shared_ptr<passive_t> current_passive() const { return impl->current_passive(); }

    /// Of the animation as `play` would play it.
    anime_timing_t anime_timing(const string_t& name) const;
    double anime_length(const string_t& name) const { return anime_timing(name).total; }

    /// A factor of the opacity, for as long as it is held.
    [[nodiscard]] std::shared_ptr<double> add_shared_value(double initial);

    void set_accessory(int slot, const wstring_t& name, bool private_copy);
    void set_render_callback(render_callback_t callback);
    void set_mirror(bool mirror) { body().mirror_request = mirror; }
    void settle(double seconds) { impl->settle(seconds); }

    const std::shared_ptr<implement_t> impl;

private:
    void enter_scene();
};

} // namespace pellmar::puppet
