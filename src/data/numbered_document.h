#pragma once

#include "corex/formats/tagged_value.h"

#include <string_view>

namespace pellmar::data {

/// The root of `data\NAME.dat`, an object whose keys are numbers. A file that is missing, malformed
/// or anything else is logged and has no members.
tagged_value_t load_numbered_document(std::u16string_view name);

} // namespace pellmar::data
