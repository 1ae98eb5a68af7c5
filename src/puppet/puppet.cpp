#include "puppet/puppet.h"

#include "core/core.h"
#include "puppet/pieces.h"

namespace pellmar::puppet {

puppet_t::puppet_t(const render_host_t& host, std::int32_t kind, const wstring_t& name,
                   float base_scale, bool large, bool unregistered, bool own_body)
    : impl(make_implement(this, host, kind, name, base_scale, large, own_body))
{
    if (!unregistered)
        enter_scene();
}

puppet_t::puppet_t(const render_host_t& host, const wstring_t& name, float base_scale,
                   const effect_body_t& effect, bool unregistered)
    : impl(make_implement(this, host, name, base_scale, effect))
{
    if (!unregistered)
        enter_scene();
}

puppet_t::puppet_t(std::shared_ptr<implement_t> copy) : impl(std::move(copy))
{
    impl->owner = this;
    enter_scene();
}

puppet_t::~puppet_t()
{
    impl->owner = nullptr;
}

void puppet_t::enter_scene()
{
    impl->render_host.core.advancers.push(impl);
    impl->render_host.render_list.push(impl);
}

std::shared_ptr<puppet_t> puppet_t::clone() const
{
    std::shared_ptr<implement_t> copy = impl->clone();
    if (!copy)
        return nullptr;
    return std::make_shared<puppet_t>(std::move(copy));
}

puppet_t::play_result_t puppet_t::play(const string_t& name, face_ex face, double minimum)
{
    const bool started = impl->play(name, face, minimum);
    return {started, impl->find_anime(name, false).timing};
}

std::shared_ptr<passive_t> puppet_t::add_passive(const string_t& name, std::int32_t priority,
                                                 bool idle, bool always_new, face_ex face)
{
    passive_t wish;
    wish.name = name;
    wish.priority = priority;
    wish.idle = idle;
    wish.face = face;
    return impl->add_passive(wish, always_new);
}

std::shared_ptr<double> puppet_t::add_shared_value(double initial)
{
    return impl->alpha_sources.add(initial);
}

void puppet_t::set_accessory(int slot, const wstring_t& name, bool private_copy)
{
    impl->set_accessory(slot, name, private_copy);
}

void puppet_t::set_render_callback(render_callback_t callback)
{
    impl->render_callback = std::move(callback);
}

} // namespace pellmar::puppet
