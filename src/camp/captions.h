#pragma once

#include "core/nodes/advancer.h"
#include "core/nodes/draw.h"
#include "core/nodes/suicider.h"
#include "core/pre_shared.h"
#include "corex/basic_string.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace pellmar::widget {
class gradation_box_t;
}

namespace pellmar::camp {

class system_t;

/// One cell of a caption row.
struct caption_entry_t {
    wstring_t text;
    std::uint32_t width = 0; ///< 0: the cell takes no room and draws nothing.
    std::int32_t align = 0;  ///< -1 left, 0 centre, 1 right.
};
/// Rows by number, each laid out leftwards from its last cell.
using caption_map_t = std::map<std::int32_t, std::vector<caption_entry_t>>;

/// Short lines at the top right of the camp screen. Each set stands while its owner lives.
class captions_i {
public:
    virtual ~captions_i() = default;
    /// With `replace`, every set shown before is dropped for good.
    virtual void set_captions(const wstring_t& text, const std::shared_ptr<void>& owner,
                              bool replace) = 0;
    virtual void set_captions(const caption_map_t& rows, const std::shared_ptr<void>& owner,
                              bool replace) = 0;
    virtual void set_captions(caption_map_t&& rows, const std::shared_ptr<void>& owner,
                              bool replace) = 0;
};

/// The captions over a dark band that fades out to the left; the newest set whose owner lives is
/// shown. With no set left it removes itself.
class captions_t : public captions_i, public advancer::node_t, public suicider::node_t {
public:
    captions_t(const std::shared_ptr<captions_t>& self, system_t& system);
    ~captions_t() override;

    using captions_i::set_captions;
    void set_captions(const wstring_t& text, const std::shared_ptr<void>& owner,
                      bool replace) override;
    void set_captions(const caption_map_t& rows, const std::shared_ptr<void>& owner,
                      bool replace) override;
    void set_captions(caption_map_t&& rows, const std::shared_ptr<void>& owner,
                      bool replace) override;

    void advance(const advancer::state_t& state) override;

    std::shared_ptr<draw::has_children_t> root;
    std::shared_ptr<widget::gradation_box_t> band;
    std::vector<std::shared_ptr<void>> caption_nodes;

private:
    struct set_t {
        caption_map_t rows;
        std::weak_ptr<void> owner;
    };

    void drop_expired();
    void rebuild();
    void make_band(std::int32_t rows);
    void place_row(const std::vector<caption_entry_t>& row, float y);

    std::weak_ptr<captions_t> self_;
    std::vector<set_t> stack_;
    std::int32_t shown_rows_ = 0;
    float first_row_y_ = 0.0f;
};

std::shared_ptr<captions_t> make_captions(system_t& system);
/// The current camp visit's captions, made when there are none; null without a visit.
std::shared_ptr<captions_i> current_captions();

} // namespace pellmar::camp
