#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

/// A game file read piece by piece from its start. It stays readable if its archive is unmounted.
class data_stream_t {
public:
    virtual ~data_stream_t() = default;

    /// Fewer bytes than asked for means the end of the file, or damage.
    virtual std::size_t read(std::span<std::uint8_t> out) = 0;
    virtual void rewind() = 0;
};

/// Finds the file as `load_data_file` does; null when there is none.
std::unique_ptr<data_stream_t> open_data_file(std::u16string_view path);
