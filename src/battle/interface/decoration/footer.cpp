#include "battle/interface/decoration/footer.h"

#include "battle/act/footer_value.h"
#include "battle/interface/actor/actor.h"
#include "battle/interface/decoration/screen_place.h"
#include "battle/interface/implement.h"
#include "core/core.h"
#include "core/input/input_mapping.h"
#include "corex/app_settings.h"
#include "corex/format.h"
#include "corex/numbers.h"
#include "puppet/puppet.h"
#include "ui/widget/font_text.h"
#include "ui/widget/images.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace pellmar::Interface {
namespace {

constexpr std::int32_t footer_priority = priority_bits(0x7fff8001);
constexpr std::int32_t pinch_colour = static_cast<std::int32_t>(0xFFFF952Bu);
constexpr std::int32_t white = -1;
constexpr float ground_lift = 0.05f;

/// Frame and gauge pictures by kind; the pinch variants come five later.
struct plate_images_t {
    std::int32_t frame;
    std::int32_t gauge;
};

plate_images_t plate_images(marker_kind_t kind, bool pinch)
{
    plate_images_t images{1214, 1224};
    switch (kind) {
    case marker_kind::mutant: images = {1215, 1225}; break;
    case marker_kind::boss:
    case marker_kind::large_boss:
    case marker_kind::huge_boss: images = {1216, 1226}; break;
    case marker_kind::companion: images = {1213, 1223}; break;
    case marker_kind::player: images = {1212, 1222}; break;
    default: break;
    }
    if (pinch) {
        images.frame += 5;
        images.gauge += 5;
    }
    return images;
}

bool is_party(marker_kind_t kind)
{
    return kind == marker_kind::companion || kind == marker_kind::player;
}

float scale_lift()
{
    return (layout_scale() - 1.0f) * 3.25f;
}

watch_list_t& footer_revealers()
{
    static watch_list_t list;
    return list;
}

double body_opacity(const actor_t& actor)
{
    double product = 1.0;
    for (const auto& value : actor.puppet->impl->alpha_sources.snapshot())
        product *= *value;
    return product;
}

/// Other widgets first, then gauges, then texts.
int child_rank(const draw::node_t& child)
{
    if (dynamic_cast<const widget::font_text_t*>(&child))
        return 2;
    return dynamic_cast<const widget::image_gauge_t*>(&child) ? 1 : 0;
}

} // namespace

// Whether footers show

void footer_t::input_t::on_input(const inputter::state_t& /*state*/)
{
    show = AppSettings.BtlTextVisible != 0 || IsSkipInput() || footer_revealers().any();
}

std::shared_ptr<footer_t::input_t> footer_t::input_t::shared(core::core_t& core)
{
    static std::weak_ptr<input_t> current;
    if (auto live = current.lock(); live && live->core == &core)
        return live;
    auto made = std::make_shared<input_t>(core);
    core.inputters.push(made);
    current = made;
    return made;
}

void footer_t::add_revealer(const watch_t& revealer)
{
    footer_revealers().add(revealer);
}

watch_list_t& footer_t::hp_plate_suppressors()
{
    static watch_list_t list;
    return list;
}

// The footer

footer_t::footer_t(const std::shared_ptr<footer_t>& self, core::core_t& core,
                   const std::shared_ptr<actor_t>& actor, marker_kind_t kind)
    : kind(kind), always_on(kind >= marker_kind::neutral),
      hp_number(kind >= marker_kind::neutral && kind <= marker_kind::huge_boss),
      needs_reveal(kind == marker_kind::item), actor_(actor),
      reveal_flags_(&actor->owner.markers.reveal_flags), core_(core),
      input_(input_t::shared(core))
{
    text_slot_ = {always_on, input_.get(), false};
    hp_slot_ = {always_on, always_on ? nullptr : input_.get(), false};
    core.drawers.push(std::static_pointer_cast<draw::node_t>(self));
}

footer_t::~footer_t()
{
    if (hp_)
        hp_->clear();
}

void footer_t::set_text(const wstring_t& text)
{
    hp_.reset();
    show_text(text, false, white);
}

void footer_t::show_text(const wstring_t& text, bool small, std::int32_t colour)
{
    if (!text_) {
        text_ = std::make_shared<text_t>();
        text_->text = text;
        text_->small = small;
        text_->colour = colour;
        return;
    }
    if (text_->text == text && text_->small == small && text_->colour == colour)
        return;
    text_->text = text;
    text_->small = small;
    text_->colour = colour;
    text_->dirty = true;
}

void footer_t::set_hp(const actorinf_t& info, bool pinch, double hp, double max_hp)
{
    if (info.has(actorinf_t::fixture))
        return;
    const double most = max_hp >= 1.0 ? max_hp : 1.0;
    // A value that is not given shows an empty bar.
    const double h = !(hp >= 1.0) ? 0.0 : std::min(hp, most);
    const auto percent = static_cast<std::int32_t>(std::trunc(h * 100.0 / most));
    if (!hp_) {
        hp_ = std::make_shared<hp_t>();
        hp_->pinch = pinch;
        hp_->percent.set(percent, true);
        core_.advancers.push(std::static_pointer_cast<advancer::node_t>(hp_));
    } else {
        if (hp_->percent.set(percent, false))
            hp_->dirty = true;
        if (hp_->pinch != pinch) {
            hp_->pinch = pinch;
            hp_->clear();
            hp_->dirty = true;
        }
    }
    if (hp_number) {
        const double number =
            h < 1.0 ? 0.0 : std::min(std::trunc(h), std::max(std::trunc(most), 1.0));
        show_text(wstring_t(format_text(u"%I32i%s", static_cast<std::int32_t>(number), u"")),
                  true, pinch ? pinch_colour : white);
    }
}

void footer_t::suppress_hp()
{
    if (hp_suppressed_)
        return;
    hp_suppressed_ = true;
    if (hp_)
        hp_->clear();
}

bool footer_t::revealed() const
{
    return (*reveal_flags_ & reveal::items) != 0;
}

bool footer_t::refresh(visibility_t& slot, drawer_t* drawer)
{
    bool changed = false;
    if (slot.source && slot.visible != slot.source->show) {
        slot.visible = slot.source->show;
        changed = true;
    } else if (needs_reveal && slot.revealed != revealed()) {
        changed = true;
    }
    if (changed) {
        slot.revealed = revealed();
        if (!drawer)
            return false;
        drawer->dirty = true;
    }
    if (!drawer)
        return false;
    if (drawer->dirty) {
        drawer->dirty = false;
        const bool shown = slot.visible && (!needs_reveal || revealed());
        if (drawer->update(*this, shown ? kind : marker_kind::none))
            sort_children();
    }
    return drawer->has_widget();
}

void footer_t::sort_children()
{
    children.sort([](const draw::node_t& a, const draw::node_t& b) {
        return child_rank(a) < child_rank(b);
    });
}

void footer_t::prepare(const draw::context_t& parent)
{
    if (hp_suppressed_ && !hp_plate_suppressors().any()) {
        hp_suppressed_ = false;
        if (hp_)
            hp_->dirty = true;
    }
    const bool bar = refresh(hp_slot_, hp_suppressed_ ? nullptr : hp_.get());
    const bool label = refresh(text_slot_, text_.get());
    if (bar || label) {
        const auto actor = actor_.lock();
        if (!actor || !actor->puppet) {
            if (hp_)
                hp_->clear();
            if (text_)
                text_->clear();
        } else {
            place(*actor);
        }
    }
    has_children_t::prepare(parent);
}

void footer_t::place(const actor_t& actor)
{
    const D3DXVECTOR3 feet = actor.puppet->impl->position;
    const auto projected = project_to_screen({feet.x, ground_lift, feet.z});
    if (!projected || !in_depth(*projected)) {
        opacity = 0.0;
        return;
    }
    set_draw_priority(footer_priority + (actor.group_bit ? 1 : 0), projected->z);
    const float sx = round_half_even_f(projected->x);
    const float sy = round_half_even_f(projected->y);
    // The first placement is always made: a plate whose point rounds to the stored (0, 0) would
    // otherwise never be moved off the screen's corner.
    if (sx != screen_x_ || sy != screen_y_ || !bone_placed_) {
        screen_x_ = sx;
        screen_y_ = sy;
        bone_placed_ = true;
        const float dy = always_on ? 10.0f : -4.0f;
        const D3DXVECTOR2 at = layout_of_pixel(sx, sy + dy);
        bone = draw::make_translation(at.x, at.y);
    }
    opacity = body_opacity(actor);
}

// The drawers

bool footer_t::text_t::update(footer_t& footer, marker_kind_t kind)
{
    if (kind == marker_kind::none) {
        clear();
        return false;
    }
    bool made = false;
    if (!widget) {
        const float y = (small ? 3.0f : 0.0f) * 125.0f / 100.0f - scale_lift();
        widget = std::make_shared<widget::font_text_t>(small ? 12u : 15u, D3DXVECTOR2{0.0f, y},
                                                       0xFFFFFFFF, 1.0);
        widget->set_align(widget::align::centre, widget::align::top);
        widget->effect = widget::text_effect::thin_outline;
        footer.children.push(widget);
        made = true;
    }
    widget->set_text(text);
    widget->set_color(static_cast<D3DCOLOR>(colour));
    return made;
}

void footer_t::text_t::clear()
{
    widget.reset();
}

void footer_t::hp_t::clear()
{
    gauge.reset();
    frame.reset();
}

bool footer_t::hp_t::update(footer_t& footer, marker_kind_t kind)
{
    if (kind == marker_kind::none) {
        clear();
        return false;
    }
    const plate_images_t images = plate_images(kind, pinch);
    const D3DXVECTOR2 at{0.0f, scale_lift()};
    bool made = false;
    if (!frame) {
        frame = std::make_shared<widget::image_box_t>(images.frame, at);
        footer.children.push(frame);
        made = true;
    }
    if (!gauge) {
        gauge = std::make_shared<widget::image_gauge_t>(images.gauge, widget::directional_t::right,
                                                        at, 1.0f);
        gauge->set_range(0.0, 100.0);
        footer.children.push(gauge);
        made = true;
    }
    gauge->set_value(std::trunc(percent.current));
    return made;
}

void footer_t::hp_t::advance(const advancer::state_t& state)
{
    if (state.running && percent.advance(state.elapsed))
        dirty = true;
}

// The actor's operations

namespace {

footer_t& ensure_footer(actor_t& actor)
{
    const marker_kind_t kind = actor.radar.shown_kind;
    if (actor.footer && actor.footer->kind != kind)
        actor.footer.reset();
    if (!actor.footer)
        actor.footer = pre_shared::make<footer_t>(actor.core(), actor.shared_from_this(), kind);
    return *actor.footer;
}

} // namespace

void actor_t::footer_text(const wstring_t& text)
{
    ensure_footer(*this).set_text(text);
}

void actor_t::footer_hp(double hp, double max_hp, bool pinch)
{
    ensure_footer(*this).set_hp(*info(), pinch, hp, max_hp);
}

void actor_t::set_footer(const battle::act::footer_value_t& value)
{
    footer_t& plate = ensure_footer(*this);
    if (info()->has(actorinf_t::fixture))
        plate.set_text(value.name);
    else
        plate.set_hp(*info(), value.pinch, value.hp, value.max_hp);
}

void implement_t::suppress_hp_plates(const watch_t& watched)
{
    if (watched.expired())
        return;
    footer_t::hp_plate_suppressors().add(watched);
    for (const auto& [unit, actor] : actors()) {
        if (actor && actor->footer && is_party(actor->radar.shown_kind))
            actor->footer->suppress_hp();
    }
}

} // namespace pellmar::Interface
