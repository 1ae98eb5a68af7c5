#include "battle/interface/actor/look_maker.h"

#include "battle/interface/actor/look_table.h"
#include "core/core.h"
#include "corex/code_page.h"
#include "corex/format.h"
#include "field/holder_3d.h"
#include "puppet/model_loading.h"
#include "puppet/puppet.h"

#include <cfloat>

namespace pellmar::Interface {
namespace {

/// Where the hidden bodies wait: far under the floor.
constexpr D3DXVECTOR3 hidden_place{0.0f, -1000.0f, 0.0f};

wstring_t body_name(const actorinf_t& info)
{
    switch (info.look) {
    case look_kind::model: return wstring_t(info.model_path());
    case look_kind::sprite:
        if (info.chara == actorinf_t::item_chara)
            return u"BATTLE\\ITEM";
        [[fallthrough]];
    default: return wstring_t(format_text(u"UNIT\\CH%03d", info.chara));
    }
}

std::shared_ptr<puppet::puppet_t> build_puppet(const puppet::render_host_t& host,
                                               const actorinf_t& info,
                                               const body_options_t& options)
{
    const float scale = options.base_scale * info.body_scale;
    if (info.look == look_kind::effect) {
        const puppet::effect_body_t effect{info.chara, true, options.on_radar ? 1 : 0, info.param_a,
                                           info.param_b};
        return std::make_shared<puppet::puppet_t>(
            host, wstring_t(format_text(u".EFFECT_%d", info.chara)), scale, effect, !options.live);
    }
    const std::int32_t kind =
        info.look == look_kind::model ? puppet::body_kind::model : puppet::body_kind::sprite;
    // A model marked so is handed to its holder for its own: it shares its meshes with no other
    // body of that file.
    const bool own_body = info.look == look_kind::model && info.has(actorinf_t::own_mesh);
    auto body = std::make_shared<puppet::puppet_t>(host, kind, body_name(info), scale,
                                                   !options.body_flag, !options.live, own_body);
    if (info.look == look_kind::model && info.has(actorinf_t::animated_face))
        body->impl->load_faces(utf8_to_wide(info.model_name()), nullptr);
    return body;
}

} // namespace

namespace {

/// A core that is no 3D scene draws bodies among its render nodes, shadows too.
puppet::render_host_t host_of(core::core_t& core)
{
    if (auto* scene = dynamic_cast<core::has_3d_t*>(&core))
        return puppet::render_host_t(*scene);
    return puppet::render_host_t(core, core.renderers, core.renderers);
}

} // namespace

body_t make_body(core::core_t& core, const actorinf_t& info, const body_options_t& options)
{
    return make_body(host_of(core), info, options);
}

body_t make_body(const puppet::render_host_t& host, const actorinf_t& info,
                 const body_options_t& options)
{
    body_t body;
    body.puppet = build_puppet(host, info, options);
    // NaN differs from 1 as well.
    if (body.puppet && !(options.look_alpha == 1.0f))
        body.look_alpha_value = body.puppet->add_shared_value(options.look_alpha);
    return body;
}

body_t make_hidden_body(const puppet::render_host_t& host, std::int32_t look_id)
{
    const actorinf_t* info = find_actorinf(look_id);
    if (!info)
        return {};
    body_t body = make_body(host, *info, {false, FLT_MIN, 0.0f, false, false});
    if (body.puppet) {
        body.puppet->impl->position = hidden_place;
        body.puppet->settle(0.0);
    }
    return body;
}

void hold_load_accelerator(std::vector<std::shared_ptr<void>>& keep)
{
    keep.push_back(puppet::load_accelerator_storage_t::acquire());
}

} // namespace pellmar::Interface
