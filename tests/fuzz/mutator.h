#pragma once

#include "corex/bytes.h"

#include <cstdint>
#include <random>
#include <vector>

namespace fuzz {

/// Damages good inputs in the ways that break parsers. The same seed gives the same sequence.
class mutator_t {
public:
    mutator_t(std::vector<bytes_t> inputs, std::uint32_t seed);

    bytes_t next();

private:
    std::size_t below(std::size_t limit);
    std::size_t pick_position(const bytes_t& bytes);

    void flip_bit(bytes_t& bytes);
    void replace_byte(bytes_t& bytes);
    void plant_number(bytes_t& bytes);
    void plant_digits(bytes_t& bytes);
    void cut_short(bytes_t& bytes);
    void remove_run(bytes_t& bytes);
    void insert_run(bytes_t& bytes);

    std::vector<bytes_t> inputs_;
    std::mt19937 engine_;
};

} // namespace fuzz
