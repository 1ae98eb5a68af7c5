#pragma once

#include <string_view>

/// The tables of the program's own texts. Each has English defaults built in, and the language's UI
/// text file may replace any of them.
enum class catalog_t { app, system, config, saveload, keyboard, pad_dinput, pad_xinput };

/// The catalog's name in the UI text file.
std::string_view catalog_name(catalog_t catalog);

/// Text `number`, or null when there is neither a translation nor a default.
const char16_t* GetCatalogText(catalog_t catalog, int number);
const char16_t* GetKeyedCatalogText(catalog_t catalog, std::u16string_view key);

/// The same for callers to whom a missing text is an empty one.
std::u16string_view catalog_text(catalog_t catalog, int number);
