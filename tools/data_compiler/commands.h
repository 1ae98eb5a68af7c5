#pragma once

/// What the data compiler does. Each command throws `mistake_t` at the first mistake.

#include "platform/file.h"

namespace data_compiler {

/// Compiles the tables and tagged files of the folder `sources` into the folder `out`, each under
/// its path in the archive.
void compile_data(const platform::path_t& sources, const platform::path_t& out);

/// Compiles a language file or a UI text file.
void compile_language(const platform::path_t& source, const platform::path_t& out);

/// Packs what `list` names into the archive `out`. A line is a file, a tab and its name in the
/// archive; or a folder, whose files keep their paths below it.
void pack(const platform::path_t& list, const platform::path_t& out);

} // namespace data_compiler
