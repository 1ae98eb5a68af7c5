#pragma once

#include "data/config/entries.h"

#include <cstdint>
#include <stdexcept>
#include <variant>
#include <vector>

namespace pellmar::config {

namespace detail {
/// Thrown on reading a value that holds nothing.
class monostate_exception : public std::runtime_error {
public:
    monostate_exception() : std::runtime_error("btConfig irregular value") {}
};
} // namespace detail

/// One entry of a configuration.
class value_t {
public:
    using payload_t =
        std::variant<std::monostate, std::int32_t, std::uint32_t, float, double, bool>;

    value_t() = default;
    explicit value_t(payload_t payload) : payload_(payload) {}

    bool empty() const { return std::holds_alternative<std::monostate>(payload_); }
    /// Reals are truncated.
    std::int32_t as_int() const;
    float as_float() const;
    double as_double() const;

private:
    payload_t payload_;
};

/// Numbered values from a data file, read on first use.
class config_table_t {
public:
    explicit config_table_t(const char16_t* name) : name_(name) {}

    /// All the entries, by number.
    const std::vector<value_t>& prepare();
    /// Null when the entry is missing or empty.
    const value_t* find(int entry);
    /// Replaces one entry until the next `reset`.
    void set(int entry, value_t value);
    /// Has the file read again on the next use.
    void reset();

private:
    const char16_t* name_;
    bool loaded_ = false;
    std::vector<value_t> values_;
};

/// "btConfig", the numbers that tune the rules.
config_table_t& bt_config();
/// "btConfigL", the few that differ by language.
config_table_t& bt_config_local();

} // namespace pellmar::config

namespace pellmar {

/// An entry of "btConfig", or `fallback` when it is missing or empty.
std::int32_t btconfig_int(int entry, std::int32_t fallback);
float btconfig_float(int entry, float fallback);
double btconfig_double(int entry, double fallback);

/// The same of "btConfigL".
float btconfig_local_float(int entry, float fallback);

} // namespace pellmar
