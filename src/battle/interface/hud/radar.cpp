#include "battle/interface/hud/radar.h"

#include "battle/interface/actor/actor.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/interface/implement.h"
#include "battle/stratum/floor_model.h"
#include "corex/app_settings.h"
#include "corex/files/file_names.h"
#include "corex/numbers.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "device/graphics/application.h"
#include "device/graphics/file_texture.h"
#include "device/graphics/guards.h"

#include <algorithm>
#include <cmath>

namespace pellmar::Interface {
namespace {

constexpr auto radar_draw_priority = static_cast<std::int32_t>(0x7FFF8009u);
constexpr float world_per_cell = 5.0f;
constexpr float mark_scale = 0.725f;
constexpr double ping_life = 1.0;
constexpr double blink_speed = 3.0;

constexpr radar_picture_t ring{{{0.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 0.5f}}};
constexpr radar_picture_t mark_a{{{0.5f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 0.5f}}};
constexpr radar_picture_t mark_b{{{0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 1.0f}, {0.5f, 1.0f}}};
constexpr radar_picture_t mark_c{{{0.5f, 0.5f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 1.0f}}};

constexpr std::int32_t unlimited = radar_style_t::unlimited;

/// By kind, from traps to the player; kind 0 has no look.
constexpr std::array<radar_style_t, marker_kind::count> styles{{
    {},
    {0xFF00FF00, 1.25f, 4, &mark_a, false},         // trap
    {0xFFFFC000, 0.75f, 0, &mark_b, false},         // item
    {0xFF00FF00, 0.75f, 0, &mark_b, false},         // fixture
    {0xFF00FF00, 0.75f, 0, &mark_c, false},         // portal
    {0x60FF8000, 0.75f, 0, &mark_a, false},         // scenery
    {0xFFFF8000, 0.75f, 0, &mark_a, false},         // neutral
    {0xFFFF0000, 0.75f, 0, &mark_a, false},         // enemy
    {0xFFFF0000, 0.75f, unlimited, &mark_a, false}, // mutant
    {0xFFFF0000, 0.75f, 0, &mark_a, false},         // boss
    {0xFFFF0000, 2.0f, 0, &mark_a, false},          // large boss
    {0xFFFF0000, 3.0f, 0, &mark_a, false},          // huge boss
    {0xFFFFFFFF, 0.75f, 0, &mark_a, false},         // companion
    {0xFFFFFFFF, 1.25f, 4, &mark_a, true},          // player
}};

marker_kind_t kind_of(const std::weak_ptr<actor_t>& actor)
{
    const auto live = actor.lock();
    return live ? live->radar.shown_kind : marker_kind::none;
}

bool has_position(const D3DXVECTOR3& position)
{
    return !std::isnan(position.x) && !std::isnan(position.z);
}

} // namespace

const radar_style_t* radar_style(marker_kind_t kind)
{
    // Kinds without a look are passed over rather than read past the table.
    if (kind <= marker_kind::none || kind >= marker_kind::count)
        return nullptr;
    return &styles[static_cast<std::size_t>(kind)];
}

radar_t::radar_t(implement_t& implement)
    : draw::node_t(radar_draw_priority, 1.0f), advancer::node_t(0), implement_(implement),
      normal_cell_size_(btconfig_listed_float(config::entry::radar_cell_size, 5.0f)),
      large_share_(btconfig_listed_float(config::entry::large_radar_fraction, 0.75f)),
      large_cell_cap_(btconfig_listed_float(config::entry::large_radar_cell_limit, 8.0f)),
      texture_(graphic::make_file_texture(CreateFileName(file_row::picture, u"battle\\radar")))
{
}

radar_t::~radar_t() = default;

void radar_t::set_mode(radar_mode mode)
{
    if (mode == radar_mode::unset)
        mode = radar_mode::small;
    if (mode == mode_)
        return;
    const radar_mode previous = std::exchange(mode_, mode);
    const auto* floor = implement_.floor();
    if (mode == radar_mode::small) {
        cell_size_ = normal_cell_size_;
    } else if (mode == radar_mode::large && floor && floor->width() > 0 && floor->height() > 0) {
        const float across = 1280.0f / static_cast<float>(floor->width()) * large_share_;
        const float down = 720.0f / static_cast<float>(floor->height()) * large_share_;
        cell_size_ = round_half_even_f(std::min({across, down, large_cell_cap_}));
    }
    if (previous == radar_mode::hidden && floor)
        implement_.floor()->radar().redraw_open_map();
}

void radar_t::reset_pings(marker_kind_t kind)
{
    if (kind >= 0 && kind < marker_kind::count)
        ping_counts_[static_cast<std::size_t>(kind)] = 0;
}

void radar_t::advance(const advancer::state_t& state)
{
    if (!state.running)
        return;
    pulse_timer_ += state.elapsed;
    blink_timer_ += state.elapsed;
    for (auto& ping : pings_)
        ping.age += state.elapsed;
}

void radar_t::draw(const draw::context_t& /*context*/)
{
    auto* floor = implement_.floor();
    if (mode_ == radar_mode::hidden || !floor)
        return;
    auto& image = floor->radar();
    image.draw_radar(cell_size_, mode_ == radar_mode::large ? 1 : 0);
    build(image.radar_scale * stratum::radar_image_t::cell_px,
          {image.destination.left, image.destination.top});
    submit();
}

void radar_t::refresh_snapshot()
{
    const cockpit_t& cockpit = implement_.cockpit();
    if (snapshot_of_ == cockpit.radar_changes())
        return;
    snapshot_of_ = cockpit.radar_changes();
    snapshot_ = cockpit.radar_actors();
    std::stable_sort(snapshot_.begin(), snapshot_.end(),
                     [](const auto& a, const auto& b) { return kind_of(a) < kind_of(b); });
}

// The cockpit's side

void cockpit_t::offer_to_radar(const std::shared_ptr<actor_t>& actor)
{
    // The party stands off the radar in every other way, but the map shows where it is.
    const bool party = actor && (actor->radar.kind == marker_kind::player ||
                                 actor->radar.kind == marker_kind::companion);
    if (!actor || !(actor->on_radar || party))
        return;
    // One mark a unit: an actor that replaces another takes its place.
    forget_unit(actor->unit);
    radar_actors_.push_back({actor->unit, actor});
    ++radar_changes_;
}

void cockpit_t::forget_unit(UNIT_ID unit)
{
    const auto gone = std::erase_if(radar_actors_, [unit](const radar_entry_t& entry) {
        return entry.unit == unit || entry.actor.expired();
    });
    if (gone != 0)
        ++radar_changes_;
}

std::vector<std::weak_ptr<actor_t>> cockpit_t::radar_actors() const
{
    std::vector<std::weak_ptr<actor_t>> actors;
    for (const radar_entry_t& entry : radar_actors_)
        actors.push_back(entry.actor);
    return actors;
}

void radar_t::build(float cell, D3DXVECTOR2 origin)
{
    refresh_snapshot();
    const bool pulse = pulse_timer_ >= 1.0;
    if (pulse)
        pulse_timer_ = 0.0;
    vertices_.clear();
    indices_.clear();
    add_marks(cell, origin, pulse);
    add_pings(cell, origin);
}

D3DXVECTOR2 radar_t::centre_of(const D3DXVECTOR3& position, float cell, D3DXVECTOR2 origin) const
{
    const auto* floor = implement_.floor();
    const float columns = floor ? static_cast<float>(floor->width()) : 0.0f;
    const float rows = floor ? static_cast<float>(floor->height()) : 0.0f;
    const float column = position.x / world_per_cell + columns * 0.5f;
    const float row = (rows - 1.0f) - (position.z / world_per_cell + rows * 0.5f);
    return {(column + 0.5f) * cell + origin.x, (row + 0.5f) * cell + origin.y};
}

void radar_t::add_quad(float left, float top, float right, float bottom, D3DCOLOR colour,
                       const radar_picture_t& picture)
{
    if (vertices_.size() + 4 > UINT16_MAX)
        return;
    const auto first = static_cast<std::uint16_t>(vertices_.size());
    const float xs[] = {left, right, left, right};
    const float ys[] = {top, top, bottom, bottom};
    for (std::size_t i = 0; i < 4; ++i)
        vertices_.push_back({xs[i], ys[i], 0.0f, 1.0f, colour, picture[i].x, picture[i].y});
    for (const std::uint16_t corner : {0, 1, 3, 0, 2, 3})
        indices_.push_back(static_cast<std::uint16_t>(first + corner));
}

void radar_t::add_marks(float cell, D3DXVECTOR2 origin, bool pulse)
{
    for (const auto& weak : snapshot_) {
        const auto actor = weak.lock();
        if (!actor || !actor->radar.shown || actor->radar.tokens.any())
            continue;
        const D3DXVECTOR3 position = actor->shown_point();
        const radar_style_t* style = radar_style(actor->radar.shown_kind);
        if (!style || !has_position(position))
            continue;
        const D3DXVECTOR2 centre = centre_of(position, cell, origin);
        D3DCOLOR colour = style->colour;
        if (style->blink) {
            const double alpha = (colour >> 24) * std::abs(std::cos(blink_speed * blink_timer_));
            colour = (static_cast<D3DCOLOR>(std::clamp(std::trunc(alpha), 0.0, 255.0)) << 24) |
                     (colour & 0x00FFFFFF);
        }
        const float half = round_half_even_f(style->size * mark_scale * cell);
        add_quad(centre.x - half, centre.y - half, centre.x + half, centre.y + half, colour,
                 *style->picture);

        auto& count = ping_counts_[static_cast<std::size_t>(actor->radar.shown_kind)];
        if (pulse && style->ping_limit != 0 && count < style->ping_limit) {
            if (style->ping_limit != radar_style_t::unlimited)
                ++count;
            pings_.push_back({actor, 0.0, position, style});
        }
    }
}

void radar_t::add_pings(float cell, D3DXVECTOR2 origin)
{
    const bool large = mode_ == radar_mode::large;
    const auto snap = [large](float value, bool far_edge) {
        return (far_edge && large ? std::ceil(value) : std::floor(value)) - 0.5f;
    };
    for (auto ping = pings_.begin(); ping != pings_.end();) {
        if (ping->age >= ping_life) {
            ping = pings_.erase(ping);
            continue;
        }
        if (const auto actor = ping->actor.lock()) {
            if (const D3DXVECTOR3 shown = actor->shown_point(); has_position(shown))
                ping->position = shown;
        }
        const double age = ping->age;
        const auto alpha = static_cast<D3DCOLOR>(std::trunc(192.0 - 160.0 * age * age));
        const D3DCOLOR colour = (alpha << 24) | (ping->style->colour & 0x00FFFFFF);
        const float half = static_cast<float>((1.1 + 3.4 * age) * ping->style->size) * 0.5f * cell;
        const D3DXVECTOR2 centre = centre_of(ping->position, cell, origin);
        add_quad(snap(centre.x - half, false), snap(centre.y - half, false),
                 snap(centre.x + half, true), snap(centre.y + half, true), colour, ring);
        ++ping;
    }
}

void radar_t::submit()
{
    if (indices_.empty() || !D3DApp::GetDevice() || !texture_->ensure_loaded())
        return;
    const graphic::device_render_state_guard states[] = {
        {D3DRS_ALPHATESTENABLE, false},
        {D3DRS_ALPHABLENDENABLE, true},
        {D3DRS_CULLMODE, D3DCULL_NONE},
    };
    const graphic::sampler_filter_guard filter(D3DTEXF_LINEAR);
    const graphic::device_sampler_state_guard samplers[] = {
        {0, D3DSAMP_MIPFILTER, D3DTEXF_NONE},
        {0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP},
        {0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP},
    };
    const graphic::fvf_guard layout(vertex_t::fvf);
    const graphic::texture_bind_guard texture(*texture_);
    D3DApp::Device().DrawIndexedPrimitiveUP(
        D3DPT_TRIANGLELIST, 0, static_cast<std::uint32_t>(vertices_.size()),
        static_cast<std::uint32_t>(indices_.size() / 3), indices_.data(), D3DFMT_INDEX16,
        vertices_.data(), sizeof(vertex_t));
}

// The cockpit's part

void cockpit_t::radar(radar_mode mode)
{
    if (!radar_map) {
        radar_map = std::make_shared<radar_t>(implement);
        core.advancers.push(radar_map);
        core.drawers.push(radar_map);
    }
    radar_map->set_mode(mode);
}

radar_mode cockpit_t::shown_radar_mode() const
{
    return radar_map ? radar_map->mode() : radar_mode::hidden;
}

void cockpit_t::clear_radar_flag(marker_kind_t kind)
{
    if (radar_map)
        radar_map->reset_pings(kind);
}

} // namespace pellmar::Interface
