#include "fuzz/fuzz.h"
#include "system/staff_roll.h"

#include <cstring>
#include <string_view>

namespace {

/// One record of a staff-roll file.
void put(bytes_t& file, std::int32_t type, std::int32_t value, char alignment,
         std::string_view text)
{
    std::uint8_t record[staff_record::size] = {};
    std::memcpy(record, &type, 4);
    std::memcpy(record + 4, &value, 4);
    record[8] = static_cast<std::uint8_t>(alignment);
    std::memcpy(record + 9, text.data(), std::min(text.size(), staff_record::text_size - 1));
    file.insert(file.end(), record, record + sizeof record);
}

} // namespace

fuzz::target_t fuzz::staff_roll()
{
    const auto run = [](byte_view_t bytes) {
        // Without a device the pictures do not load, and the sizes stand in for the fonts.
        CStaffRoll roll({60, 48, 28, 20, 16});
        if (LayOutStaffRoll(roll, bytes)) {
            roll.offset = roll.end_time / 2;
            roll.Draw();
        }
    };
    const auto seeds = [] {
        bytes_t credits;
        put(credits, staff_record::time_origin, 500, 0, "");
        put(credits, staff_record::duration, 20000, 0, "");
        put(credits, 10, 0, 'C', "Wendrel");
        put(credits, staff_record::fixed_left, 1000, 0, "moon");
        put(credits, 12, 0, 'L', "Story");
        put(credits, 13, 0, 'R', "The Guild");
        put(credits, staff_record::space, 40, 0, "");
        put(credits, staff_record::fixed_end, 1000, 0, "moon");
        put(credits, staff_record::end, 100, 0, "");
        bytes_t spaces;
        put(spaces, staff_record::duration, 1000, 0, "");
        put(spaces, staff_record::space, 10, 0, "");
        put(spaces, 11, 0, 'X', "unaligned");
        return std::vector{credits, spaces};
    };
    return {.run = run, .seeds = seeds};
}
