// Whether an actor's mark shows on the radar, and which units stay marked once seen.

#include "battle/interface/actor/marker.h"

#include "battle/interface/actor/actor.h"
#include "battle/interface/implement.h"
#include "battle/stratum/floor_model.h"
#include "core/core.h"
#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"

namespace pellmar::Interface {
namespace {

constexpr std::string_view save_key = "marker";

/// The `reveal` bit that shows every mark of a kind, or 0.
std::int32_t reveal_bit(marker_kind_t kind)
{
    switch (kind) {
    case marker_kind::trap: return reveal::traps;
    case marker_kind::item: return reveal::items;
    case marker_kind::fixture: return reveal::fixtures;
    case marker_kind::portal: return reveal::portals;
    case marker_kind::scenery:
    case marker_kind::neutral: return reveal::scenery;
    default:
        return kind >= marker_kind::enemy && kind <= marker_kind::companion ? reveal::units : 0;
    }
}

/// Floor things stay on the radar once they have been seen; creatures do not.
bool stays_discovered(marker_kind_t kind)
{
    return kind >= marker_kind::trap && kind <= marker_kind::neutral;
}

} // namespace

/// Waits for the hiders of a mark to go, and then shows it.
class marker_t::watcher_t final : public suicider::node_t, public advancer::node_t {
public:
    watcher_t(std::weak_ptr<actor_t> actor, marker_t& marker, implement_t& facade)
        : actor_(std::move(actor)), marker_(marker), facade_(facade)
    {
    }

    // Also while the frame is paused, so that a mark is never left behind.
    void advance(const advancer::state_t& /*state*/) override
    {
        if (actor_.expired()) {
            suicide();
            return;
        }
        if (marker_.hiders.any())
            return;
        bool& hold = facade_.markers.marker_hold;
        const bool held = std::exchange(hold, false);
        marker_.update(facade_);
        hold = held;
        suicide();
    }

private:
    std::weak_ptr<actor_t> actor_;
    marker_t& marker_; ///< Lives as long as the actor.
    implement_t& facade_;
};

void marker_t::update(implement_t& facade)
{
    if (shown_kind == marker_kind::none) {
        shown = false;
        return;
    }
    if (shown_kind == marker_kind::player || discovered) {
        shown = true;
        return;
    }
    marker_board_t& board = facade.markers;
    if (enabled) {
        if (!board.marker_hold && !hiders.any()) {
            shown = true;
            if (stays_discovered(shown_kind)) {
                discovered = true;
                board.discovered.insert(unit);
            }
            return;
        }
        const auto actor = self.lock();
        if (actor && other.expired()) {
            auto watcher = std::make_shared<watcher_t>(actor, *this, facade);
            other = watcher;
            facade.core().add(std::move(watcher));
        }
    }
    shown = board.reveal_flags != 0 && (board.reveal_flags & reveal_bit(shown_kind)) != 0;
}

void marker_t::reset(implement_t& facade)
{
    shown = false;
    if (shown_kind == marker_kind::player) {
        discovered = true;
        return;
    }
    if (discovered) {
        discovered = false;
        facade.markers.discovered.erase(unit);
    }
}

void actor_t::add_marker_hider(const watch_t& hider)
{
    if (radar.hiders.add(hider))
        radar.update(owner);
}

void interface_t::save_markers(binary_writer_t& writer) const
{
    binary_writer_t list;
    list.put_array(implement_->markers.discovered);
    const std::vector<std::uint8_t> bytes = list.finish();
    writer.put_binary(save_key, bytes);
}

unit_set_t interface_t::load_markers(const tagged_value_t& stored) const
{
    unit_set_t units;
    implement_->markers.discovered.clear();
    if (const tagged_value_t* value = stored.find(save_key)) {
        const tagged_value_t list = tagged_value_t::parse(value->bytes(), u"marker");
        for (const tagged_value_t& element : list.elements())
            if (const auto unit = element.get_int())
                units.insert(*unit);
    }
    return units;
}

void interface_t::remark(const unit_set_t& units, bool keep_map) const
{
    implement_->markers.discovered.clear();
    for (const auto& [unit, actor] : implement_->actors()) {
        actor->radar.enabled = units.contains(unit);
        actor->radar.update(*implement_);
    }
    implement_->refresh_markers(keep_map);
}

void implement_t::refresh_markers(bool keep_map)
{
    const bool reveal_map = (markers.reveal_flags & reveal::map) != 0;
    if (reveal_map == markers.map_revealed)
        return;
    markers.map_revealed = reveal_map;
    stratum::implement_t* const ground = floor();
    if (!ground)
        return;
    if (reveal_map)
        ground->reveal_all_floor_cells();
    else if (!keep_map)
        ground->unreveal_floor_cells();
}

} // namespace pellmar::Interface
