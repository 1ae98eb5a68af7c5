#pragma once

#include "core/nodes/advancer.h"
#include "core/nodes/suicider.h"
#include "core/pre_shared.h"

#include <cstdint>
#include <memory>

namespace pellmar::camp {

class system_t;

/// Drawn over everything the frame draws, but the frame-rate text and the cursor, for as long as
/// it lives. Equal orders draw in the order of construction.
class has_toplevel_draw_t : noncopyable {
public:
    explicit has_toplevel_draw_t(std::int32_t order = 0);
    virtual ~has_toplevel_draw_t();

    virtual void draw_toplevel() = 0;
};

/// A white flash over the whole screen that fades out in half a second of running camp time.
class solid_flash_t : public advancer::node_t, public suicider::node_t, public has_toplevel_draw_t {
public:
    solid_flash_t(const std::shared_ptr<solid_flash_t>& self, system_t& system);

    void advance(const advancer::state_t& state) override;
    void draw_toplevel() override;
    /// The alpha byte it draws with now.
    std::uint32_t alpha() const;

    std::uint32_t colour = 0xFFFFFFFF;
    double duration = 0.5;
    double elapsed = 0.0;
};

/// Starts a flash; the camp keeps it until it has faded.
std::shared_ptr<solid_flash_t> make_solid_flash(system_t& system);

} // namespace pellmar::camp
