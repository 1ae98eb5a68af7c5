#pragma once

#include "corex/bytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The player's settings, by section ("main", "voice"; empty for the
// application's own key) and name. A read gives nothing when the value is
// missing or of another type.

bool RegValueExists(std::u16string_view section, std::u16string_view name);

std::optional<std::int32_t> RegReadInt(std::u16string_view section, std::u16string_view name);
std::optional<std::u16string> RegReadText(std::u16string_view section, std::u16string_view name);
/// The bytes of a value of any type; text is UTF-16 with its terminator.
std::optional<bytes_t> RegReadValue(std::u16string_view section, std::u16string_view name);

/// Reads a record of exactly the stored size; `value` is untouched otherwise.
template <stored_layout T>
bool RegReadValue(std::u16string_view section, std::u16string_view name, T& value)
{
    const std::optional<bytes_t> bytes = RegReadValue(section, name);
    if (!bytes || bytes->size() != sizeof(T))
        return false;
    value = byte_reader_t(*bytes).read<T>();
    return true;
}

/// Writes a 32-bit number, text or bytes; true on success.
bool RegWriteValue(std::u16string_view section, std::u16string_view name, std::int32_t value);
bool RegWriteValue(std::u16string_view section, std::u16string_view name,
                   std::u16string_view value);
bool RegWriteValue(std::u16string_view section, std::u16string_view name, byte_view_t value);
/// Writes a number that must land even on a full disk, from the room the settings keep for it.
bool RegWriteValueFromReserve(std::u16string_view section, std::u16string_view name,
                              std::int32_t value);

/// Answers -1, writing nothing, when `value` is the default and none is stored
/// yet; else 1 when it was written and 0 when that failed.
int RegWriteIntIfChanged(std::int32_t value, std::int32_t default_value,
                         std::u16string_view section, std::u16string_view name);

/// True when the value is gone afterwards, whether or not it was there.
bool RegDeleteValue(std::u16string_view section, std::u16string_view name);

std::vector<std::u16string> RegValueNames(std::u16string_view section);
