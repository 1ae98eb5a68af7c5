#pragma once

#include "platform/basic_types.h"

#include <memory>

namespace menu2 {

/// Softens and darkens what has been drawn so far under a rectangle. All backdrops share one
/// capture texture, which lives as long as any of them.
class bokeh_t {
public:
    bokeh_t();
    bokeh_t(const bokeh_t&) = delete;
    bokeh_t& operator=(const bokeh_t&) = delete;

    /// Draws the backdrop in `slot`, making one first when there is none.
    static bool Attach(std::shared_ptr<bokeh_t>& slot, const RECT& rect, float alpha);

    /// `rect` is in pixels of the back buffer. False when nothing was drawn.
    bool Draw(const RECT& rect, float alpha);

private:
    struct shared_t;

    std::shared_ptr<shared_t> shared_;
};

} // namespace menu2
