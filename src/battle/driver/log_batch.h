#pragma once

#include "battle/act/order.h"
#include "corex/basic_string.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pellmar {
class bt_text_t;
}

namespace pellmar::battle {

using act::anchor_t;

/// Log lines gathered while a turn or a floor object is worked out, queued at once after what is
/// already queued, under one serial.
class log_batch_t {
public:
    struct line_t {
        wstring_t text;
        bool first = false; ///< The first line that one call added.
    };

    /// Takes the serial of the log as it stands.
    explicit log_batch_t(system_t& system);

    /// The lines that name a floor object, as its kind has them.
    void add_object_lines(const lower_t& object);
    /// Every variant of log text `id`, each with its blanks filled by `fill`; an empty result
    /// adds no line.
    void add_text(std::int32_t id, const std::function<void(bt_text_t&)>& fill = {});
    /// Queues every line after `chain`, or after the main driver when it is empty; the lines
    /// last while `box` does, when there is one. The chain's new end.
    anchor_t queue(anchor_t chain, const std::shared_ptr<const void>& box);
    /// Hands the lines on to `other`.
    void move_lines_to(log_batch_t& other);

    std::vector<line_t> lines;
    system_t& system;
    Interface::interface_t& facade;
    bool used = false; ///< Lines were queued.
    std::uint64_t serial;
};

} // namespace pellmar::battle
