#pragma once

#include "corex/bytes.h"

namespace pellmar::battle::logic::testing {

/// Writes the one "btRange" of the tests.
bytes_t shared_range_document();

} // namespace pellmar::battle::logic::testing
