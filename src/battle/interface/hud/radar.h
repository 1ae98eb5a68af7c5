#pragma once

#include "battle/interface/types.h"
#include "core/nodes/advancer.h"
#include "core/nodes/draw.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace pellmar::graphic {
class file_texture_t;
}

namespace pellmar::Interface {

class actor_t;
class implement_t;

/// The corners of a picture of the radar's texture: top left, top right, bottom left, bottom right.
using radar_picture_t = std::array<D3DXVECTOR2, 4>;

/// How the marks of one kind look.
struct radar_style_t {
    static constexpr std::int32_t unlimited = 0x7FFFFFFF;

    D3DCOLOR colour = 0;
    float size = 0.0f; ///< In cells.
    std::int32_t ping_limit = 0;
    const radar_picture_t* picture = nullptr;
    bool blink = false;
};

/// The style of a kind; null for kinds that have no look.
const radar_style_t* radar_style(marker_kind_t kind);

/// The floor's small map with a mark for each actor that shows on it, and rings that draw the eye
/// to some kinds of actor.
class radar_t : public draw::node_t, public advancer::node_t {
public:
    struct vertex_t {
        static constexpr std::uint32_t fvf = 0x144; ///< Transformed, coloured, one texture.

        float x, y, z, rhw;
        D3DCOLOR colour;
        float u, v;
    };
    static_assert(sizeof(vertex_t) == 28);

    struct ping_t {
        std::weak_ptr<actor_t> actor;
        double age = 0.0;
        D3DXVECTOR3 position;
        const radar_style_t* style = nullptr;
    };

    explicit radar_t(implement_t& implement);
    ~radar_t() override;

    /// 0 stands for the small map.
    void set_mode(radar_mode mode);
    radar_mode mode() const { return mode_; }
    float cell_size() const { return cell_size_; }
    /// Lets the kind ping again.
    void reset_pings(marker_kind_t kind);

    void advance(const advancer::state_t& state) override;
    void draw(const draw::context_t& context) override;

    /// Lays the marks and pings out, at `cell` screen pixels a cell from `origin`.
    void build(float cell, D3DXVECTOR2 origin);

    const std::vector<vertex_t>& vertices() const { return vertices_; }
    const std::deque<ping_t>& pings() const { return pings_; }

private:
    void refresh_snapshot();
    D3DXVECTOR2 centre_of(const D3DXVECTOR3& position, float cell, D3DXVECTOR2 origin) const;
    void add_quad(float left, float top, float right, float bottom, D3DCOLOR colour,
                  const radar_picture_t& picture);
    void add_marks(float cell, D3DXVECTOR2 origin, bool pulse);
    void add_pings(float cell, D3DXVECTOR2 origin);
    void submit();

    implement_t& implement_;
    radar_mode mode_ = radar_mode::hidden;
    float cell_size_ = 0.0f;
    double pulse_timer_ = 10.0;
    double blink_timer_ = 0.0;
    const float normal_cell_size_;
    const float large_share_;
    const float large_cell_cap_;
    std::shared_ptr<graphic::file_texture_t> texture_;
    std::array<std::int32_t, marker_kind::count> ping_counts_{};
    std::vector<std::weak_ptr<actor_t>> snapshot_;
    std::uint32_t snapshot_of_ = 0; ///< The cockpit's count of changes to its list.
    std::deque<ping_t> pings_;
    std::vector<vertex_t> vertices_;
    std::vector<std::uint16_t> indices_;
};

} // namespace pellmar::Interface
