#pragma once

#include <string_view>

/// The body of a function that is not written yet: logs its name, also to
/// standard error, and aborts.
[[noreturn]] void unbuilt(std::string_view name);
