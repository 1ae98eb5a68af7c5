#pragma once

#include "corex/code_page.h"

#include <cstddef>
#include <string_view>

// Scratch text of the calling thread, for results that are handed on at once.
// Everything given out stays valid until that thread calls
// `RefreshWorkStringBuffer`, as the main loop does each frame.

/// Room for `count` characters and a terminator, all zero.
char16_t* GetWorkStringBuffer(std::size_t count);

/// A terminated copy of `text` in the work buffer.
const char16_t* WorkString(std::u16string_view text);
const char* WorkString(std::string_view text);

/// Releases all of the calling thread's work strings.
void RefreshWorkStringBuffer();

/// Conversions into the work buffer; a null text reads as empty.
const char16_t* MultiByteToWideTemp(const char* text, code_page_t code_page = CP_ACP);
const char16_t* utf8_to_wide_temp(const char* text);
const char* WideToUtf8Buffer(std::u16string_view text);
