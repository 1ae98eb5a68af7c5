#pragma once

#include "corex/bytes.h"
#include "corex/language/language.h"
#include "corex/language/ui_text.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The two kinds of CBOR document that make a language; docs/formats.md lists their fields.
// A reader or writer that fails says why in `error`, naming the field.

/// The entries of a UI text file, by section and then by name.
using ui_text_section_t = std::map<std::string, ui_text_table_t, std::less<>>;
using ui_text_document_t = std::map<std::string, ui_text_section_t, std::less<>>;

/// Whether a file name has the form "lang_*.bin", in any case.
bool is_language_file_name(std::string_view file_name);

std::optional<language_t> read_language_file(byte_view_t bytes, std::string& error);
std::optional<ui_text_document_t> read_ui_text_file(byte_view_t bytes, std::string& error);

/// Turns JSON, which may hold comments, into the file `file_name`, and checks it as the game will
/// read it: as a language file or a UI text file, by its name.
std::optional<bytes_t> write_language_file(std::string_view file_name, std::string_view json_text,
                                           std::string& error);
