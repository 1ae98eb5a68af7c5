#include "battle/stratum/generator/rogue_map.h"

#include "corex/log.h"

#include <stdexcept>

namespace ROGUE {

using namespace pellmar::stratum;
using pellmar::horizontal_t;

namespace {

[[noreturn]] void fail(const char* message)
{
    debug_printf_narrow("%s", message);
    throw std::domain_error("rouge map error.");
}

} // namespace

void CRogueMap::PaintRect(const grid_rect_t& rect, const floor_cell_t& with)
{
    for (const horizontal_t at : intersection(rect, bounds()))
        floor[at.x + at.z * width] = with;
}

int CRogueMap::CountLink()
{
    for (Cell& each : cells)
        each.mark = 0;

    int groups = 0;
    std::vector<horizontal_t> pending;
    const auto reach = [&](horizontal_t at, int label) {
        if (!layout().contains(at) || cell(at).type == kVoid || cell(at).mark != 0)
            return false;
        cell(at).mark = label;
        pending.push_back(at);
        return true;
    };
    for (const horizontal_t start : layout()) {
        groups += reach(start, groups + 1);
        while (!pending.empty()) {
            const horizontal_t at = pending.back();
            pending.pop_back();
            for (const Side side : kSides)
                if (cell(at).sides[side] != kWall)
                    reach(Beside(at, side), groups);
        }
    }
    return std::max(groups, 1);
}

CRogueMap CreateRogueMap(std::uint32_t room_id, const xorshift128_t& seed)
{
    xorshift128_t choices = seed;
    const roominf_t* const row = find_roominf(room_id, choices);
    const roominf_t rules = row ? *row : roominf_t{};
    const auto [fewest, most] = std::minmax(rules.area_count_min, rules.area_count_max);
    const int area_count = choices.uniform_int(fewest, most);

    process_xorshift128() = seed;
    CRogueMap map;
    if (!map.SplitRect(rules, area_count))
        fail("CreateRogueMap: SplitRect error.");
    if (!map.SetPass())
        fail("CreateRogueMap: SetPass error.");
    if (!map.SetTip(rules))
        fail("CreateRogueMap: SetTip error.");
    return map;
}

CRogueMap CreatePlainMap(int inner_width, int inner_height)
{
    constexpr int border = 2;
    constexpr int southern_border = 3;

    // Mend: a size that leaves no inner tile, or one too large to draw, fails the build, as the
    // generator's own faults do, rather than leaving a floor with no tiles to stand on.
    if (std::min(inner_width, inner_height) < 1 ||
        std::max(inner_width, inner_height) > CRogueMap::kLargestSide)
        fail("CreatePlainMap: size error.");

    CRogueMap map;
    map.cols = map.rows = 1;
    map.cells = {{CRogueMap::kArea, 1}};
    map.areas = {{0, 0, 1, 1}};
    map.width = border + inner_width + border;
    map.height = border + inner_height + southern_border;
    map.floor.resize(map.width * map.height);
    map.PaintRect({border, border, border + inner_width, border + inner_height},
                  {.layout_cell = 1, .kind = tile_kind::room, .room = 1, .paved = true});
    map.rooms = {{0, 0, map.width, map.height}};
    return map;
}

} // namespace ROGUE
