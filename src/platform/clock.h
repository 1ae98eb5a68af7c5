#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace platform {

/// A moment in 100 ns ticks since 1 January 1601 (UTC), the form that stored
/// files use.
using file_time_t = std::int64_t;

inline constexpr file_time_t file_time_per_second = 10'000'000;
inline constexpr file_time_t file_time_of_unix_epoch = 11'644'473'600 * file_time_per_second;

struct calendar_time_t {
    int year = 0;
    int month = 0;       ///< 1 to 12.
    int day_of_week = 0; ///< 0 is Sunday.
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const calendar_time_t&) const = default;
};

/// All that makes one run differ from the next besides input: time and entropy.
/// The host installs one at start-up. Every operation may be called from any
/// thread.
class host_clock_t {
public:
    virtual ~host_clock_t() = default;

    /// Seconds since the clock was made; it never goes back.
    virtual double seconds() = 0;
    virtual void sleep(double seconds) = 0;
    virtual file_time_t now() = 0;
    /// Seconds that local time is ahead of UTC at `moment`.
    virtual int utc_offset(file_time_t moment) = 0;
    virtual std::uint32_t entropy() = 0;
};

/// The machine's own clock and random device.
std::shared_ptr<host_clock_t> make_real_clock();

/// Time that moves only when it is told to, from noon on 1 January 2024 in UTC,
/// and entropy that follows from a seed.
class virtual_clock_t final : public host_clock_t {
public:
    explicit virtual_clock_t(std::uint64_t seed = 0);

    void advance(double seconds);

    double seconds() override;
    /// Advances the clock in place of waiting.
    void sleep(double seconds) override;
    file_time_t now() override;
    int utc_offset(file_time_t moment) override;
    std::uint32_t entropy() override;

private:
    std::atomic<double> seconds_ = 0.0;
    std::atomic<std::uint64_t> entropy_state_;
};

/// The clock in use: a real one until another is installed.
host_clock_t& host_clock();

/// Installs `clock` (null: a real one). Call it while no other thread runs game
/// code.
void install_clock(std::shared_ptr<host_clock_t> clock);

calendar_time_t utc_time(file_time_t moment);
calendar_time_t local_time(file_time_t moment);
/// The local date and time of the installed clock.
calendar_time_t local_time();
/// The inverse of `utc_time`; the day of the week is not read.
file_time_t file_time_from_utc(const calendar_time_t& time);

} // namespace platform
