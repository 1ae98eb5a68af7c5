#pragma once

#include "data_compiler/schema.h"

#include <span>

namespace data_compiler {

/// The table file of all rows of `sources`, in their order.
bytes_t compile_table(const schema_t& schema, std::span<const source_t> sources,
                      const constants_t& constants);

} // namespace data_compiler
