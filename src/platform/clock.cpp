#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <random>
#include <thread>

namespace platform {
namespace {

using ticks_t = std::chrono::duration<file_time_t, std::ratio<1, file_time_per_second>>;

constexpr file_time_t ticks_per_millisecond = file_time_per_second / 1000;
constexpr std::int64_t unix_epoch_seconds = file_time_of_unix_epoch / file_time_per_second;
constexpr int first_calendar_year = 1900;

/// Noon on 1 January 2024.
constexpr file_time_t virtual_start =
    file_time_of_unix_epoch + 1'704'110'400 * file_time_per_second;

std::time_t unix_seconds(file_time_t moment)
{
    return moment / file_time_per_second - unix_epoch_seconds;
}

class real_clock_t final : public host_clock_t {
public:
    double seconds() override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

    void sleep(double seconds) override
    {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }

    file_time_t now() override
    {
        const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
        return file_time_of_unix_epoch + std::chrono::duration_cast<ticks_t>(since_epoch).count();
    }

    int utc_offset(file_time_t moment) override
    {
        const std::time_t time = unix_seconds(moment);
        std::tm local = {};
        return ::localtime_r(&time, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
    }

    std::uint32_t entropy() override { return std::random_device()(); }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

std::shared_ptr<host_clock_t>& installed_clock()
{
    static auto clock = make_real_clock();
    return clock;
}

/// Stored times come from files, so any value must be safe to convert.
file_time_t within_calendar(file_time_t moment)
{
    constexpr file_time_t end_of_year_9999 = 265'046'774'399 * file_time_per_second;
    return std::clamp<file_time_t>(moment, 0, end_of_year_9999);
}

} // namespace

std::shared_ptr<host_clock_t> make_real_clock()
{
    return std::make_shared<real_clock_t>();
}

virtual_clock_t::virtual_clock_t(std::uint64_t seed) : entropy_state_(seed) {}

void virtual_clock_t::advance(double seconds)
{
    if (seconds > 0.0)
        seconds_ += seconds;
}

double virtual_clock_t::seconds()
{
    return seconds_;
}

void virtual_clock_t::sleep(double seconds)
{
    advance(seconds);
}

file_time_t virtual_clock_t::now()
{
    return virtual_start + std::llround(seconds_ * file_time_per_second);
}

int virtual_clock_t::utc_offset(file_time_t)
{
    return 0;
}

std::uint32_t virtual_clock_t::entropy()
{
    // SplitMix64, so that neighbouring seeds give unrelated values.
    std::uint64_t value = entropy_state_ += 0x9e3779b97f4a7c15;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9;
    value = (value ^ (value >> 27)) * 0x94d049bb133111eb;
    return static_cast<std::uint32_t>((value ^ (value >> 31)) >> 32);
}

host_clock_t& host_clock()
{
    return *installed_clock();
}

void install_clock(std::shared_ptr<host_clock_t> clock)
{
    installed_clock() = clock ? std::move(clock) : make_real_clock();
}

calendar_time_t utc_time(file_time_t moment)
{
    moment = within_calendar(moment);
    const std::time_t time = unix_seconds(moment);
    std::tm parts = {};
    ::gmtime_r(&time, &parts);
    return {.year = parts.tm_year + first_calendar_year,
            .month = parts.tm_mon + 1,
            .day_of_week = parts.tm_wday,
            .day = parts.tm_mday,
            .hour = parts.tm_hour,
            .minute = parts.tm_min,
            .second = parts.tm_sec,
            .millisecond = static_cast<int>(moment % file_time_per_second / ticks_per_millisecond)};
}

calendar_time_t local_time(file_time_t moment)
{
    moment = within_calendar(moment);
    return utc_time(moment + host_clock().utc_offset(moment) * file_time_per_second);
}

calendar_time_t local_time()
{
    return local_time(host_clock().now());
}

file_time_t file_time_from_utc(const calendar_time_t& time)
{
    std::tm parts = {};
    parts.tm_year = std::clamp(time.year, 1601, 9999) - first_calendar_year;
    parts.tm_mon = std::clamp(time.month, 1, 12) - 1;
    parts.tm_mday = std::clamp(time.day, 1, 31);
    parts.tm_hour = std::clamp(time.hour, 0, 23);
    parts.tm_min = time.minute;
    parts.tm_sec = time.second;
    return (::timegm(&parts) + unix_epoch_seconds) * file_time_per_second +
           time.millisecond * ticks_per_millisecond;
}

} // namespace platform
