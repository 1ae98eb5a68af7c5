#pragma once

#include "camp/balloon_viewer.h"
#include "camp/system.h"
#include "support/camp/camp_world.h"
#include "support/corex/virtual_machine.h"
#include "support/device/graphics_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace support {

/// One line of a description as a test reads it.
struct balloon_line_t {
    std::int32_t y;
    double x;
    std::int32_t align; ///< -1 left, 1 right.
    std::u16string text;

    bool operator==(const balloon_line_t&) const = default;
};

/// A camp visit on a headless screen that shows only the description balloon, over the camp
/// world; with `with_status`, the status viewer beside it as well.
class balloon_rig_t {
public:
    explicit balloon_rig_t(const text_entries_t& texts = {}, bool with_status = false);
    ~balloon_rig_t();

    pellmar::camp::balloon_viewer_t& viewer() const;
    pellmar::camp::system_t& system() const;
    /// The text lines of the newest content that was opened, in the order they were added.
    std::vector<balloon_line_t> lines() const;
    /// The one line at `y` and `x`; empty when there is none.
    std::u16string text_at(std::int32_t y, double x) const;

    virtual_machine_t machine;
    HeadlessGraphics graphics{1280, 720};
    camp_world_t world;

private:
    std::shared_ptr<pellmar::core::core_t> system_;
};

} // namespace support
