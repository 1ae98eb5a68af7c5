#pragma once

#include <cstdint>
#include <string>

/// A result code for log lines: its message or name, else "Error (0x%08x)".
std::string GetHResultText(std::int32_t result);

/// Logs "`operation`: result text" when `result` is a failure, and answers
/// `result`.
std::int32_t log_if_failed(const char* operation, std::int32_t result);
