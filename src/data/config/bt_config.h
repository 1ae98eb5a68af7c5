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

    /// An entry that is there but holds nothing: reading it throws.
    value_t() = default;
    explicit value_t(payload_t payload) : payload_(payload) {}
    /// What a table holds between the entries that its file lists.
    static value_t unlisted();

    bool empty() const { return std::holds_alternative<std::monostate>(payload_); }
    bool listed() const { return listed_; }
    /// Reals are truncated.
    std::int32_t as_int() const;
    float as_float() const;
    double as_double() const;

private:
    payload_t payload_;
    bool listed_ = true;
};

/// Numbered values from a data file, read on first use.
class config_table_t {
public:
    explicit config_table_t(const char16_t* name) : name_(name) {}

    /// All the entries, by number.
    const std::vector<value_t>& prepare();
    /// Null when the entry is missing or empty.
    const value_t* find(int entry);
    /// Null when the entry is missing; an empty one is given as it is.
    const value_t* listed(int entry);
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

/// An entry of "btConfig", or `fallback` when it is missing; one that is there but empty throws
/// `config::detail::monostate_exception`.
std::int32_t btconfig_listed_int(int entry, std::int32_t fallback);
float btconfig_listed_float(int entry, float fallback);
double btconfig_listed_double(int entry, double fallback);

} // namespace pellmar
