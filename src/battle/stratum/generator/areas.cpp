// The first step: which cells of the layout are areas, which passages and which void.

#include "battle/stratum/generator/draws.h"
#include "battle/stratum/generator/rogue_map.h"

namespace ROGUE {

using pellmar::horizontal_t;
using pellmar::stratum::roominf_t;
using enum CRogueMap::Type;

namespace {

constexpr int largest_layout_side = 64;
/// Rules may ask for more areas than chance will ever give.
constexpr int most_attempts = 100'000;

/// How many cells from `at` onward, itself included, nothing has claimed yet; `enough` at most.
int free_run(const CRogueMap& map, horizontal_t at, CRogueMap::Side side, int enough)
{
    int run = 1;
    for (at = map.Beside(at, side);
         run < enough && map.layout().contains(at) && map.cell(at).owner == 0;
         at = map.Beside(at, side))
        ++run;
    return run;
}

void try_area(CRogueMap& map, horizontal_t at, const roominf_t& rules)
{
    // A longer run than both bounds of a side makes no other area.
    const int across =
        free_run(map, at, CRogueMap::kEast, std::max(rules.area_min_w, rules.area_max_w));
    const int down =
        free_run(map, at, CRogueMap::kSouth, std::max(rules.area_min_h, rules.area_max_h));
    if (across < rules.area_min_w || down < rules.area_min_h)
        return;

    const int width = DrawBetween(rules.area_min_w, std::min(rules.area_max_w, across));
    const int height = DrawBetween(rules.area_min_h, std::min(rules.area_max_h, down));
    map.areas.push_back({at.x, at.z, width, height});
    for (const horizontal_t inside : map.areas.back().cells()) {
        map.cell(inside).type = kArea;
        map.cell(inside).owner = static_cast<int>(map.areas.size());
    }
}

void scatter(CRogueMap& map, const roominf_t& rules, int area_count)
{
    constexpr CRogueMap::Type while_short[] = {kVoid, kPassage, kArea};
    constexpr CRogueMap::Type once_enough[] = {kPassage, kVoid};

    // Nothing but the type and the owner has been set since the cells were made.
    for (CRogueMap::Cell& cell : map.cells) {
        cell.type = kUnset;
        cell.owner = 0;
    }
    map.areas.clear();
    for (const horizontal_t at : map.layout()) {
        if (map.cell(at).owner != 0)
            continue;
        const auto type =
            std::ssize(map.areas) < area_count ? while_short[Toss(3)] : once_enough[Toss(2)];
        map.cell(at).type = type;
        map.cell(at).owner = -1;
        if (type == kArea)
            try_area(map, at, rules);
    }
}

/// The connected groups of ground cells, kept up to date as void cells are dug, so that joining a
/// wide layout costs no flood fill a dig.
class GroundGroups {
public:
    explicit GroundGroups(const CRogueMap& map) : map_(map), parent_(map.cells.size(), unset)
    {
        for (const horizontal_t at : map.layout())
            if (map.cell(at).type != kVoid)
                Add(at);
    }

    /// As CRogueMap::CountLink counts them: 1 when there is no ground.
    int Count() const { return std::max(count_, 1); }

    /// Takes in a cell that has just become ground.
    void Add(horizontal_t at)
    {
        const int index = IndexOf(at);
        parent_[index] = index;
        ++count_;
        for (const CRogueMap::Side side : CRogueMap::kSides) {
            const horizontal_t next = CRogueMap::Beside(at, side);
            if (map_.layout().contains(next) && parent_[IndexOf(next)] != unset)
                Join(index, IndexOf(next));
        }
    }

private:
    static constexpr int unset = -1;

    int IndexOf(horizontal_t at) const { return at.x + at.z * map_.cols; }

    int Root(int index)
    {
        while (parent_[index] != index)
            index = parent_[index] = parent_[parent_[index]];
        return index;
    }

    void Join(int a, int b)
    {
        a = Root(a);
        b = Root(b);
        if (a != b) {
            parent_[a] = b;
            --count_;
        }
    }

    const CRogueMap& map_;
    std::vector<int> parent_;
    int count_ = 0;
};

/// Digs void cells into passages until the ground is one group. Each dig tosses for the void cells
/// in the layout's order until one comes up, and goes round again if none does.
void connect(CRogueMap& map)
{
    GroundGroups groups(map);
    std::vector<int> voids;
    for (int index = 0; index < std::ssize(map.cells); ++index)
        if (map.cells[index].type == kVoid)
            voids.push_back(index);
    while (groups.Count() >= 2) {
        const auto dug = std::ranges::find_if(voids, [](int) { return Toss(2) == 0; });
        if (dug == voids.end())
            continue;
        map.cells[*dug].type = kPassage;
        groups.Add({*dug % map.cols, *dug / map.cols});
        voids.erase(dug);
    }
}

} // namespace

bool CRogueMap::SplitRect(const roominf_t& rules, int area_count)
{
    cols = rules.layout_cols;
    rows = rules.layout_rows;
    const int smallest = std::min(
        {cols, rows, rules.area_min_w, rules.area_min_h, rules.area_max_w, rules.area_max_h});
    if (smallest < 1 || std::max(cols, rows) > largest_layout_side)
        return false;
    if ((rows / rules.area_min_h) * (cols / rules.area_min_w) < area_count)
        return false;

    cells.assign(cols * rows, {});
    for (int attempt = 0; attempt < most_attempts; ++attempt) {
        scatter(*this, rules, area_count);
        if (std::ssize(areas) >= area_count) {
            connect(*this);
            return true;
        }
    }
    return false;
}

} // namespace ROGUE
