#pragma once

#include <cstdint>
#include <functional>
#include <memory>

/// A repeating timer on the host's clock that makes up for missed ticks, so that a fade of so many
/// steps takes the same time at any frame rate. It stops with its owner.
class TickTimer {
public:
    TickTimer() = default;
    TickTimer(const TickTimer&) = delete;
    TickTimer& operator=(const TickTimer&) = delete;
    ~TickTimer() { stop(); }

    /// Replaces what ran before. The shortest interval is 1 ms. A tick may stop or destroy its
    /// timer.
    void start(std::uint32_t milliseconds, std::function<void()> tick);
    void stop();

private:
    struct Run;

    std::shared_ptr<Run> run_;
};
