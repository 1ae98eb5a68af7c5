#pragma once

/// One beat of something that happens at a fixed interval.
struct [[maybe_unused]] Tick {
    int index = 0; ///< Within its update, from 0.
    double at = 0; ///< The start of the update plus `index` intervals.
};

/// The beats that fall into one update: as many as multiples of the interval were passed. An
/// interval of 0 has none.
class Ticks {
public:
    /// `time` includes `dt`.
    Ticks(double time, double dt, double interval);

    int count() const { return count_; }
    bool any() const { return count_ != 0; }

    struct Iterator {
        const Ticks* ticks;
        int index;

        Tick operator*() const { return {index, ticks->from_ + index * ticks->interval_}; }
        void operator++() { ++index; }
        bool operator==(const Iterator&) const = default;
    };

    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, count_}; }

private:
    double from_;
    double interval_;
    int count_ = 0;
};
