#pragma once

#include "data_compiler/source.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace data_compiler {

/// The sample's symbolic constants, and the integer expressions that use them.
class constants_t {
public:
    /// Takes the members of a source; those of an inner object `unit` are named `unit.NAME`.
    void add(const source_t& source);

    /// Evaluates every constant, so that a mistake shows even in one that is not used yet.
    void check() const;

    /// A JSON integer or boolean, an expression in a string, or an array of these joined by `|`.
    /// `names` are looked in first: an object of names and values, or the name of a group.
    std::int64_t evaluate(const tagged_value_t& value, const tagged_value_t& names = {}) const;

    /// Numbers, 'c' characters and names, with `|`, `<<`, `+`, `-`, `*` and parentheses.
    std::int64_t evaluate(std::string_view expression, const tagged_value_t& names = {}) const;

private:
    struct constant_t {
        std::string file;
        tagged_value_t definition;
        mutable std::optional<std::int64_t> value;
        mutable bool is_being_evaluated = false;
    };

    void add_group(const std::string& file, const std::string& prefix, const tagged_value_t& group);
    std::int64_t value_of(const std::string& name, const tagged_value_t& names) const;
    std::int64_t value_of(const std::string& name, const constant_t& constant) const;

    std::map<std::string, constant_t> constants_;
};

} // namespace data_compiler
