#pragma once

#include "corex/language/catalog.h"

#include <span>

struct default_text_t {
    int number;
    const char16_t* text;
};

/// The built-in texts of a catalog. "keyboard" has none by number, nor has "config".
std::span<const default_text_t> default_texts(catalog_t catalog);
std::span<const default_text_t> default_system_texts();

/// The built-in name for a key of the "keyboard" catalog, or null.
const char16_t* default_key_name(std::u16string_view key);
