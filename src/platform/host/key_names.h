#pragma once

#include <string>

namespace platform {

/// The name of a key on a US keyboard; empty for a code that is no key.
std::u16string standard_key_name(int virtual_key);

} // namespace platform
