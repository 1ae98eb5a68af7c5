#include "puppet/implement.h"

#include "adv/sprite/sprite.h"
#include "core/core.h"
#include "device/model/object.h"
#include "device/graphics/state_guards.h"
#include "field/model.h"
#include "puppet/definitions.h"
#include "puppet/pieces.h"
#include "puppet/puppet.h"

#include <cmath>

namespace pellmar::puppet {
namespace {

/// Puppets run after nearly everything else of a frame.
constexpr std::int32_t puppet_priority = 0x7FFFFFFA;

} // namespace

implement_t::implement_t(puppet_t* owner, const render_host_t& host, std::int32_t kind,
                         const wstring_t& name, float base_scale)
    : advancer::node_t(puppet_priority), render::node_t(1.0f), render_host(host), kind(kind),
      owner(owner), core_(host.core.weak_from_this()), name_(name),
      shared_(shared_definitions()), definition_(&shared_->find(kind, name))
{
    this->base_scale = base_scale;
}

implement_t::~implement_t()
{
    // Nodes that stepped with the puppet go on with the core.
    if (auto core = core_.lock()) {
        std::vector<std::shared_ptr<advancer::node_t>> live;
        while (auto node = step_nodes_.back()) {
            live.push_back(node);
            step_nodes_.remove(node.get());
        }
        for (auto node = live.rbegin(); node != live.rend(); ++node)
            core->advancers.push(*node);
    }
    player_.reset();
    loci_.clear();
    face_.reset();
    accessories_.clear();
    shadow_.reset();
    body_.reset();
}

std::shared_ptr<implement_t> make_implement(puppet_t* owner, const render_host_t& host,
                                            std::int32_t kind, const wstring_t& name,
                                            float base_scale, bool large, bool own_body)
{
    auto puppet = std::make_shared<implement_t>(owner, host, kind, name, base_scale);
    puppet->body_ = make_part(kind, name, large, own_body, false);
    if (CModel* model = puppet->body_->model()) {
        std::weak_ptr<implement_t> self = puppet;
        model->draw_hook = [self](CModel& drawn, CModel::DrawPhase phase,
                                  const CModel::Selection& selection) {
            const auto puppet = self.lock();
            if (!puppet)
                return false;
            puppet->body_->isolate_lights(phase == CModel::DrawPhase::before);
            puppet->body_->prepare_mesh(drawn);
            model_render_callback_param_t stage;
            stage.owner = puppet->owner;
            stage.begins = phase == CModel::DrawPhase::before;
            stage.stage = static_cast<std::int32_t>(selection.group);
            stage.layer = selection.layer;
            stage.mask = selection.mask;
            return puppet->on_model_stage(stage);
        };
    }
    puppet->add_default_passives();
    return puppet;
}

std::shared_ptr<implement_t> make_implement(puppet_t* owner, const render_host_t& host,
                                            const wstring_t& name, float base_scale,
                                            const effect_body_t& effect)
{
    auto puppet =
        std::make_shared<implement_t>(owner, host, body_kind::effect, name, base_scale);
    puppet->body_ = make_effect_part(effect);
    return puppet;
}

bool implement_t::on_model_stage(model_render_callback_param_t stage)
{
    if (!owner)
        return false;
    draw_guard_.reset();
    if (render_callback && render_callback(stage))
        return true;
    static constexpr std::int32_t inverted_stages[] = {1, 2, 3, 8, 9, 10, 11};
    if (stage.begins && std::ranges::find(inverted_stages, stage.stage) != std::end(inverted_stages) &&
        inverted())
        draw_guard_ = std::make_unique<graphic::auto_invert_texture01_t>();
    return false;
}

std::shared_ptr<implement_t> implement_t::clone() const
{
    std::unique_ptr<holder_t> body = body_->clone();
    if (!body)
        return nullptr;
    auto copy = std::make_shared<implement_t>(nullptr, render_host, kind, name_, base_scale);
    copy->shared_ = shared_;
    copy->definition_ = definition_;
    copy->body_ = std::move(body);
    copy->passives_ = passives_;
    copy->passives_dirty_ = passives_dirty_;
    copy->stand_passive_ = stand_passive_;
    copy->basic_passive_ = basic_passive_;
    static_cast<appearance_t&>(*copy) = static_cast<const appearance_t&>(*this);
    if (shadow_)
        copy->set_shadow(shadow_->offset, shadow_->size, shadow_->density);
    for (const auto& accessory : accessories_) {
        if (!accessory)
            continue;
        auto& slots = copy->accessories_;
        if (std::ssize(slots) <= accessory->slot)
            slots.resize(accessory->slot + 1);
        slots[accessory->slot] = std::make_shared<accessory_t>(
            accessory->slot, accessory->model_name, accessory->private_copy,
            accessory->attach ? accessory->attach->clone() : nullptr);
    }
    copy->select_passive(true);
    return copy;
}

void implement_t::collect_resources(resource_list_t& list) const
{
    body_->collect_image(list);
    if (face_)
        face_->collect_face_textures(list);
    for (const auto& accessory : accessories_)
        if (accessory && accessory->model())
            list.push_back(accessory->model());
}

void implement_t::add_step_node(const std::shared_ptr<advancer::node_t>& node)
{
    step_nodes_.push(node);
}

// The frame

void implement_t::advance(const advancer::state_t& state)
{
    if (!state.running) {
        update_parts(0);
        return;
    }
    const double dt = state.elapsed;
    update_height();
    if (passive_timer_ && !is_playing()) {
        passive_timer_->countdown -= dt;
        if (passive_timer_->countdown <= 0)
            passive_timer_.reset();
    }
    std::uint32_t fps = static_cast<std::uint32_t>(body_->step_rate());
    if (const auto locus = current_locus())
        fps = std::max(fps, static_cast<std::uint32_t>(locus->parameters().step_rate));
    if (fps == 0 || dt <= 1.0 / fps) {
        step(dt);
    } else {
        const int n = std::max(1, static_cast<int>(std::ceil(dt / (1.0 / fps))));
        for (int i = 0; i < n; ++i)
            step(dt / n);
    }
    step_nodes_.advance(state);
}

void implement_t::step(double seconds)
{
    restarting_ = false;
    if (player_)
        update_player(seconds);
    if (!passives_dirty_ && !is_playing() && !passives_.empty() && passives_.front().expired())
        select_passive(false);
    update_parts(seconds);
}

void implement_t::update_parts(double seconds)
{
    seconds = std::max(seconds, 0.0);
    body_->advance(seconds);
    if (face_)
        face_->advance(seconds);
    for (const auto& accessory : accessories_)
        if (accessory)
            accessory->place();
    update_loci(seconds);
}

void implement_t::settle(double seconds)
{
    update_parts(seconds);
    prepare_render();
}

// Height

void implement_t::set_height(float default_height, float extra_height)
{
    height_extra = std::isnan(extra_height) ? 0 : extra_height;
    if (!std::isnan(default_height))
        height_default = default_height;
    update_height();
}

void implement_t::update_height()
{
    const float base = std::isnan(height_override) ? height_default : height_override;
    const float none = std::numeric_limits<float>::quiet_NaN();
    const float largest = height_max_sources.reduce(none, [](float best, float value) {
        if (std::isnan(value))
            return best;
        value = std::max(value, 0.0f);
        return std::isnan(best) ? value : std::max(best, value);
    });
    const float added = height_add_sources.reduce(0.0f, [](float sum, float value) {
        return std::isnan(value) ? sum : sum + value;
    });
    height = std::max(0.0f, (std::isnan(largest) ? base : largest) + added);
}

// Shadow

void implement_t::set_shadow(const D3DXVECTOR3& shadow_offset, float size, float density)
{
    if (!(size > 0)) {
        shadow_.reset();
        return;
    }
    std::vector<std::unique_ptr<locater_t>> anchors;
    for (const int index : definition_->shadow_locators)
        if (auto anchor = get_locater(definition_->locator(index)))
            anchors.push_back(std::move(anchor));
    shadow_ = std::make_unique<shadow_t>(render_host.ground_nodes, shadow_offset,
                                         std::move(anchors), density, size);
}

// Faces

bool implement_t::load_faces(std::u16string_view folder,
                             std::shared_ptr<const face_fallbacks_t> fallbacks)
{
    if (face_)
        return true;
    CModel* model = body_->model();
    if (!model || !definition_->faces)
        return false;
    auto face = std::make_unique<face_t>(folder, *definition_->faces, model->object(),
                                         std::move(fallbacks));
    if (!face->found())
        return false;
    face_ = std::move(face);
    return true;
}

// Locators and accessories

std::unique_ptr<locater_t> implement_t::get_locater(const string_t& name) const
{
    if (name.empty() || !body_)
        return nullptr;
    return body_->locater(std::static_pointer_cast<const void>(shared_from_this()), name);
}

std::unique_ptr<locater_t> implement_t::get_locater_at(int index) const
{
    if (index < 0 || index >= std::ssize(definition_->locators))
        return nullptr;
    return get_locater(definition_->locators[index]);
}

void implement_t::set_accessory(int slot, const wstring_t& name, bool private_copy)
{
    const auto& locators = definition_->accessory_locators;
    std::unique_ptr<locater_t> attach;
    if (!name.empty() && locators && slot >= 0 && slot < std::ssize(*locators))
        attach = get_locater_at((*locators)[slot]);
    if (!attach) {
        remove_accessory(slot);
        return;
    }
    if (std::ssize(accessories_) <= slot)
        accessories_.resize(slot + 1);
    accessories_[slot] = std::make_shared<accessory_t>(slot, name, private_copy, std::move(attach));
}

void implement_t::remove_accessory(int slot)
{
    if (slot >= 0 && slot < std::ssize(accessories_))
        accessories_[slot].reset();
}

implement_t::accessory_t* implement_t::accessory(int slot) const
{
    if (slot < 0 || slot >= std::ssize(accessories_))
        return nullptr;
    return accessories_[slot].get();
}

void implement_t::show_accessory(int slot, const D3DXVECTOR3& translation,
                                 const D3DXVECTOR3& rotation, const D3DXVECTOR3& scale)
{
    // Slots beyond the definition's accessory locators hold nothing that could be shown.
    const auto& locators = definition_->accessory_locators;
    if (slot < 0 || !locators || slot >= std::ssize(*locators))
        return;
    play_scope_t* scope = play_scope();
    if (!scope)
        return;
    if (std::ssize(scope->tokens) <= slot)
        scope->tokens.resize(slot + 1);
    std::shared_ptr<int>& token = scope->tokens[slot];
    if (!token)
        token = std::make_shared<int>(1);
    if (accessory_t* shown = accessory(slot))
        shown->show(translation, rotation, scale, token);
}

void implement_t::hide_accessory(int slot)
{
    player_t* player = player_.get();
    if (slot < 0 || !player || !player->scope || slot >= std::ssize(player->scope->tokens))
        return;
    player->scope->tokens[slot].reset();
}

void implement_t::animate_accessory(int slot, const string_t& motion, const string_t& next)
{
    if (accessory_t* target = accessory(slot))
        target->animate(motion, next);
}

// Trails

std::shared_ptr<implement_t::locus_t> implement_t::current_locus() const
{
    if (!player_ || !player_->scope)
        return nullptr;
    return player_->scope->locus.lock();
}

std::unique_ptr<locater_t> implement_t::locus_end(int slot, int locator) const
{
    const string_t name = definition_->locator(locator);
    if (name.empty())
        return nullptr;
    if (slot == -1)
        return body_ ? body_->locater(std::static_pointer_cast<const void>(shared_from_this()), name)
                     : nullptr;
    const std::shared_ptr<accessory_t> holder =
        slot >= 0 && slot < std::ssize(accessories_) ? accessories_[slot] : nullptr;
    if (!holder || !holder->model() || !holder->model()->object())
        return nullptr;
    const D3DObjectFrame* frame = holder->model()->object()->root().Find(name.view());
    return make_model_locater(std::static_pointer_cast<const void>(holder), frame);
}

void implement_t::begin_locus(int slot, const std::shared_ptr<const locus_param_t>& parameters)
{
    play_scope_t* scope = play_scope();
    if (!parameters || !scope || !definition_->locus)
        return;
    const locus_def_t& entry = *definition_->locus;
    std::array<std::unique_ptr<locater_t>, 2> ends{locus_end(slot, entry.ends[0]),
                                                   locus_end(slot, entry.ends[1])};
    locus_t::look_t look;
    if (!parameters->texture.empty()) {
        look.texture = locus_texture(parameters->texture.view());
    } else if (locus_texture_) {
        look.texture = *locus_texture_;
        look.orientation = entry.orientation;
    } else if (!entry.texture.empty()) {
        locus_texture_ = locus_texture(entry.texture.view());
        look.texture = *locus_texture_;
        look.orientation = entry.orientation;
    }
    if (parameters->orientation)
        look.orientation = *parameters->orientation;
    if (parameters->repeat)
        look.repeat = *parameters->repeat;
    auto locus = std::make_shared<locus_t>(std::move(ends), parameters, std::move(look));
    render_host.render_list.push(locus);
    scope->locus = locus;
    loci_.push_back(std::move(locus));
}

void implement_t::update_loci(double seconds)
{
    if (const auto locus = current_locus())
        locus->sample(seconds);
    for (auto locus = loci_.begin(); locus != loci_.end();) {
        if ((*locus)->age(seconds))
            ++locus;
        else
            locus = loci_.erase(locus);
    }
}

} // namespace pellmar::puppet
