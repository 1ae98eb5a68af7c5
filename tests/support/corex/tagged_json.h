#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace support {

/// A tagged file written from JSON, for tests that state their data as text: objects, arrays,
/// strings, reals, integers, booleans and nulls keep their kinds and their order.
std::vector<std::uint8_t> tagged_from_json(std::string_view json);

} // namespace support
