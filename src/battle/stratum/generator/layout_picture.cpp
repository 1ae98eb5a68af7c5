// The layout as text, for the debug console: six characters by two lines a cell.

#include "battle/stratum/generator/rogue_map.h"
#include "corex/log.h"

namespace ROGUE {

using pellmar::horizontal_t;
using enum CRogueMap::Type;
using enum CRogueMap::Side;

namespace {

constexpr char blank[] = "   ";
constexpr char rule[] = "---------------------------------";

std::string body(const CRogueMap::Cell& cell)
{
    switch (cell.type) {
    case kVoid: return blank;
    case kPassage: return "-+-";
    case kArea:
        return {char('0' + cell.owner / 100), char('0' + cell.owner / 10),
                char('0' + cell.owner % 10)};
    default: return "\\\\\\";
    }
}

bool area_reaches(const CRogueMap& map, horizontal_t at, horizontal_t other)
{
    return map.layout().contains(other) && map.cell(at).type == kArea &&
           map.cell(other).owner == map.cell(at).owner;
}

/// What lies between a cell and its eastern or southern neighbour.
std::string joint(const CRogueMap& map, horizontal_t at, CRogueMap::Side side)
{
    const horizontal_t next = map.Beside(at, side);
    if (!map.layout().contains(next))
        return blank;
    if (area_reaches(map, at, next))
        return body(map.cell(at));

    const bool near_open = map.cell(at).sides[side] != CRogueMap::kWall;
    const bool far_open = map.cell(next).sides[map.Opposite(side)] != CRogueMap::kWall;
    constexpr const char* eastward[2][2] = {{blank, "  -"}, {"-  ", "---"}};
    constexpr const char* southward[2][2] = {{blank, " , "}, {" ' ", " | "}};
    return (side == kEast ? eastward : southward)[near_open][far_open];
}

} // namespace

void CRogueMap::Dump()
{
    if (cells.empty())
        return;
    debug_printf_narrow(rule);
    debug_printf_narrow("room: %d", areas.size());
    debug_printf_narrow("rink: %d", CountLink());
    debug_printf_narrow("");
    for (int z = 0; z < rows; ++z) {
        std::string upper, lower;
        for (int x = 0; x < cols; ++x) {
            const horizontal_t at{x, z};
            upper += body(cell(at)) + joint(*this, at, kEast);
            lower += joint(*this, at, kSouth);
            lower += area_reaches(*this, at, {x + 1, z + 1}) ? body(cell(at)) : blank;
        }
        debug_printf_narrow("%s", upper);
        debug_printf_narrow("%s", lower);
    }
    debug_printf_narrow("");
    debug_printf_narrow(rule);
}

} // namespace ROGUE
