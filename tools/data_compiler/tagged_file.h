#pragma once

#include "data_compiler/constants.h"

#include <span>

namespace data_compiler {

/// The tagged document of `sources`. Their objects are merged at every depth, and arrays at the
/// root are joined. A string or key "=EXPRESSION" becomes that integer; "==" stands for a leading
/// "=".
bytes_t compile_tagged_file(std::span<const source_t> sources, const constants_t& constants);

} // namespace data_compiler
