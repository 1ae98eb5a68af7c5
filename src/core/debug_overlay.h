#pragma once

#include "core/nodes/advancer.h"
#include "corex/basic_string.h"

#include <functional>
#include <memory>

class D3DFont;

namespace pellmar::debugdraw {

/// Lines of diagnostic text over a core's screen. F5 with the Applications key held shows and hides
/// them.
class debug_t {
public:
    using supplier_t = std::function<void(wstring_t& line)>;

    /// Adds a line, asked for at each draw, that stays as long as the handle.
    [[nodiscard]] std::shared_ptr<void> raw_push(supplier_t supplier);

    /// While this holds, the keyboard is the overlay's and the game should leave it alone.
    bool holds_keys() const;
    bool is_shown() const { return shown_; }

    void update(const advancer::state_t& state);
    void draw();

private:
    bool ensure_font();

    std::shared_ptr<D3DFont> font_;
    ptr_container::container_t<supplier_t> suppliers_;
    bool shown_ = false;
};

} // namespace pellmar::debugdraw
