#pragma once

/// The fuzz harness. Every parser of outside bytes is a target: a file in targets/ and a row in
/// targets.def. docs/architecture.md says how to run them.

#include "corex/bytes.h"

#include <functional>
#include <vector>

namespace fuzz {

struct target_t {
    /// Parses the bytes and uses the result. Whatever they are, it must return, throw nothing and
    /// raise no sanitizer report.
    std::function<void(byte_view_t bytes)> run;

    /// A few good inputs, from which the bad ones are made.
    std::function<std::vector<bytes_t>()> seeds;

    /// How many mutations the short run tries.
    int runs = 3000;
};

#define FUZZ_TARGET(name, folder) target_t name();
#include "fuzz/targets.def"
#undef FUZZ_TARGET

/// The one target that this program is built for.
target_t chosen_target();

} // namespace fuzz
