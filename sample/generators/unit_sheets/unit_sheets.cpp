// The battle's sprite sheets of the party, the creatures and the floor's objects:
// sprite/UNIT/CHnnn.spr with its picture beside it, nnn being the look's `chara` in btActor.
//
// Each figure is drawn once, in the SVG file of its name in this folder: a fragment of <defs>
// with a group "body", a group "face" that only the front view shows, and if it likes a group
// "back" laid over the body in the back view and a group "body_b", the second frame of its
// breathing, flapping or flickering. What a party member holds in its hand is a group "held"
// inside "body"; the member's empty-handed figure is the same drawing without it. The sheet puts the figure through its poses by transforms
// about its feet: a row seen from the front (direction variant 1) and one seen from behind (3).
// Facing the other way, the battle mirrors it. Items lying on the floor keep still in every pose.

#include "adv/sprite/sprite_file.h"
#include "kit/generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

/// printf into a string, for markup and names.
template <class... Args>
std::string print(const char* format, Args... args)
{
    std::string text(std::snprintf(nullptr, 0, format, args...), '\0');
    std::snprintf(text.data(), text.size() + 1, format, args...);
    return text;
}

/// A figure's box in its drawing, and where its feet touch the ground.
struct figure_t {
    int chara;
    const char* drawing;
    int width, height;
    int foot_x, foot_y;
    bool still = false; ///< Every pose is the plain standing one.
    bool empty_handed = false; ///< Drawn without the group "held".
};

constexpr figure_t figures[] = {
    {1, "maren", 64, 96, 32, 92},       {2, "tobin", 64, 96, 32, 92},
    // Maren and Tobin with nothing in their hands, once their weapons are gone.
    {42, "maren", 64, 96, 32, 92, false, true}, {43, "tobin", 64, 96, 32, 92, false, true},
    {3, "puddle", 64, 64, 32, 60},      {4, "mossling", 64, 64, 32, 60},
    {6, "flitter", 80, 64, 40, 60},     {7, "burrower", 64, 64, 32, 60},
    {8, "glimmoth", 80, 64, 40, 60},    {9, "pebblet", 64, 72, 32, 68},
    {10, "wisp", 64, 72, 32, 68},       {11, "pilfer", 64, 72, 32, 68},
    {12, "emberpup", 72, 64, 36, 60},   {13, "cinder_owl", 112, 112, 56, 108},
    {14, "pot", 64, 64, 32, 60},        {15, "crate", 64, 64, 32, 60},
    {16, "barrel", 64, 72, 32, 68},     {17, "puffball", 64, 64, 32, 60},
    {18, "bramble", 80, 64, 40, 60},    {19, "boulder", 80, 72, 40, 68},
    {20, "stairs", 80, 64, 40, 56},     {32, "dewsnail", 80, 72, 40, 68},
    {60, "hushbell", 64, 72, 32, 68},   {61, "scurry", 72, 64, 36, 60},
    {62, "bristlehog", 80, 64, 40, 60}, {63, "smudge", 80, 72, 40, 68},
    {40, "wishpuff", 72, 72, 36, 68},   {41, "cinder_owlet", 64, 64, 32, 60},
    // Items, one look for each category.
    {21, "item_sword", 40, 40, 20, 36, true},   {22, "item_peel", 40, 40, 20, 36, true},
    {23, "item_staff", 40, 40, 20, 36, true},   {24, "item_cloak", 40, 40, 20, 36, true},
    {25, "item_ring", 40, 40, 20, 36, true},    {26, "item_amulet", 40, 40, 20, 36, true},
    {27, "item_pebbles", 40, 40, 20, 36, true}, {28, "item_bun", 40, 40, 20, 36, true},
    {29, "item_scroll", 40, 40, 20, 36, true},  {30, "item_bottle", 40, 40, 20, 36, true},
    {31, "item_moss", 40, 40, 20, 36, true},
};

/// Pixels of the sheet to a unit of the drawings: the battle draws 64 sprite pixels to a unit of
/// the world, and a cell is five units wide.
constexpr int sheet_scale = 4;

/// A pose: a lean of the figure about its feet, and whether it takes the figure's second frame.
/// The lean moves it by (dx, dy), turns it by `turn` degrees and scales it by (sx, sy), as SVG's
/// translate, rotate and scale do in that order.
struct pose_t {
    double dx, dy, turn, sx, sy;
    bool second_frame;
};

constexpr std::array<pose_t, 8> poses = {{
    {0, 0, 0, 1, 1, false},            // 1 standing
    {0, 0, 0, 1.03, 0.97, true},       // 2 breathing in
    {0, -5, -5, 1, 1, false},          // 3 a step
    {0, -5, 5, 1, 1, true},            // 4 the other step
    {0, 0, 9, 0.96, 1.04, false},      // 5 drawing back to strike
    {-3, 1, -10, 1.06, 1.06, true},    // 6 the blow
    {5, 0, 16, 1.02, 0.95, false},     // 7 hit
    {0, 0, 0, 1.25, 0.5, false},       // 8 flat out
}};

std::string pose_transform(const pose_t& pose)
{
    return print("translate(%g %g) rotate(%g) scale(%g %g)", pose.dx, pose.dy, pose.turn, pose.sx,
                 pose.sy);
}

/// A pose's cell, in the units of the drawing: the figure's box with room for all that the lean
/// carries out of it, so that no lean is cut off at the cell's edge.
struct cell_box_t {
    int left, top, right, bottom;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

cell_box_t cell_box(const figure_t& figure, const pose_t& pose)
{
    if (figure.still)
        return {0, 0, figure.width, figure.height};
    // A second frame may reach a little past the box that the first one fits.
    constexpr int spare = 2;
    cell_box_t box{-spare, -spare, figure.width + spare, figure.height + spare};
    constexpr double degree = 3.14159265358979323846 / 180.0;
    const double c = std::cos(pose.turn * degree), s = std::sin(pose.turn * degree);
    for (const int x : {0, figure.width})
        for (const int y : {0, figure.height}) {
            const double px = (x - figure.foot_x) * pose.sx, py = (y - figure.foot_y) * pose.sy;
            const double tx = figure.foot_x + pose.dx + px * c - py * s;
            const double ty = figure.foot_y + pose.dy + px * s + py * c;
            box.left = std::min(box.left, static_cast<int>(std::floor(tx)) - spare);
            box.top = std::min(box.top, static_cast<int>(std::floor(ty)) - spare);
            box.right = std::max(box.right, static_cast<int>(std::ceil(tx)) + spare);
            box.bottom = std::max(box.bottom, static_cast<int>(std::ceil(ty)) + spare);
        }
    return box;
}

/// Where each pose's cell starts along a row of the sheet, in the drawing's units, and the height
/// of a row: that of the tallest cell.
struct sheet_layout_t {
    std::array<cell_box_t, poses.size()> boxes;
    std::array<int, poses.size()> lefts;
    int width = 0;
    int row_height = 0;
};

sheet_layout_t sheet_layout(const figure_t& figure)
{
    sheet_layout_t layout;
    for (std::size_t i = 0; i < poses.size(); ++i) {
        layout.boxes[i] = cell_box(figure, poses[i]);
        layout.lefts[i] = layout.width;
        layout.width += layout.boxes[i].width();
        layout.row_height = std::max(layout.row_height, layout.boxes[i].height());
    }
    return layout;
}

/// The animations of one direction variant; a pattern number is the pose's, counted in its row.
struct motion_t {
    const char* name;
    const char* script; ///< With "%" for the first pattern of the row, less one.
};

constexpr motion_t motions[] = {
    {"STAND", "s420p1,2"},  {"RUN", "s110p3,4"},    {"ATTACK", "s90p5,5,6,6,6,1"},
    {"DAMAGE", "s300p7"},   {"DEAD", "s260p7,8"},  {"HUNGRY", "s800p1,2"},
    {"READY", "s300p5"},    {"CHARGE", "s160p5,1"}, {"CAST", "s120p5,6,6,1"},
};

constexpr std::array<int, 2> variants = {1, 3};

/// One pose in its cell of the sheet.
std::string pose_markup(const figure_t& figure, const pose_t& pose, const cell_box_t& box,
                        bool from_behind, int left, int top)
{
    const char* body = pose.second_frame ? "#body_b" : "#body";
    const char* over = from_behind ? "#back" : "#face";
    return print(R"svg(<svg x="%d" y="%d" width="%d" height="%d" viewBox="%d %d %d %d">)svg"
                 R"svg(<g transform="translate(%d %d) %s translate(%d %d)">)svg"
                 R"(<use href="%s"/><use href="%s"/></g></svg>)",
                 left * sheet_scale, top * sheet_scale, box.width() * sheet_scale,
                 box.height() * sheet_scale, box.left, box.top, box.width(), box.height(),
                 figure.foot_x, figure.foot_y, figure.still ? "" : pose_transform(pose).c_str(),
                 -figure.foot_x, -figure.foot_y, figure.still ? "#body" : body, over);
}

/// The sheet: the drawing's definitions, then a row of poses a view. A figure without a second
/// frame or a back uses its first frame, and nothing over its back.
std::string sheet_markup(const figure_t& figure, const std::string& drawing)
{
    const sheet_layout_t layout = sheet_layout(figure);
    const int width = layout.width * sheet_scale;
    const int height = layout.row_height * sheet_scale * static_cast<int>(variants.size());
    std::string svg =
        print(R"(<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">)",
              width, height, width, height);
    svg += "<defs>" + drawing;
    if (drawing.find(R"(id="body_b")") == std::string::npos)
        svg += R"(<use id="body_b" href="#body"/>)";
    if (drawing.find(R"(id="back")") == std::string::npos)
        svg += R"(<g id="back"/>)";
    svg += "</defs>";
    for (std::size_t row = 0; row < variants.size(); ++row)
        for (std::size_t column = 0; column < poses.size(); ++column)
            svg += pose_markup(figure, poses[column], layout.boxes[column], row == 1,
                               layout.lefts[column],
                               static_cast<int>(row) * layout.row_height);
    return svg + "</svg>";
}

SpriteFile sheet_file(const figure_t& figure, const std::string& picture)
{
    SpriteFile file;
    file.textures.push_back({picture, SpriteBlend::kMain});
    const sheet_layout_t layout = sheet_layout(figure);
    for (std::size_t row = 0; row < variants.size(); ++row) {
        for (std::size_t column = 0; column < poses.size(); ++column) {
            const cell_box_t& box = layout.boxes[column];
            SpriteCell cell;
            cell.pattern = static_cast<std::uint16_t>(row * poses.size() + column + 1);
            const int left = layout.lefts[column] * sheet_scale;
            const int top = static_cast<int>(row) * layout.row_height * sheet_scale;
            cell.source = {left, top, left + box.width() * sheet_scale,
                           top + box.height() * sheet_scale};
            cell.offset = {(box.left - figure.foot_x) * sheet_scale,
                           (box.top - figure.foot_y) * sheet_scale};
            file.cells.push_back(cell);
        }
        for (const motion_t& motion : motions) {
            // The patterns of the back row follow those of the front row.
            std::string script;
            for (const char* c = motion.script; *c; ++c) {
                if (*c >= '1' && *c <= '9' && (c == motion.script || c[-1] == 'p' || c[-1] == ','))
                    script += std::to_string(*c - '0' + static_cast<int>(row * poses.size()));
                else
                    script += *c;
            }
            file.animations.push_back(
                {print("%s_%d", motion.name, variants[row]), std::move(script)});
        }
    }
    return file;
}

/// The creatures that can be befriended and are drawn here: each walks with the party in a panel
/// of its own, and its portrait there is its figure in the panels' round frame. The glimmoth has
/// a portrait drawn by hand.
constexpr int befriended[] = {3, 4, 6, 7, 9, 10, 11, 12, 32, 60, 61, 62, 63, 40, 41};

const figure_t& figure_of(int chara)
{
    for (const figure_t& figure : figures)
        if (figure.chara == chara)
            return figure;
    throw std::runtime_error(print("no figure is drawn for the look %d", chara));
}

/// The figure, standing and facing the viewer, fitted into the round frame of the party's panels.
std::string portrait_markup(const figure_t& figure, const std::string& drawing)
{
    // The frame is 44 across, with a ring of 2; the figure's box is fitted into the inner 36.
    const double side = std::max(figure.width, figure.height) * 0.9;
    const double left = (figure.width - side) / 2, top = (figure.height - side) / 2 + side * 0.04;
    return print(R"(<svg xmlns="http://www.w3.org/2000/svg" width="28" height="28" )"
                 R"(viewBox="0 0 44 44"><defs>%s<clipPath id="round"><circle cx="22" cy="22" )"
                 R"(r="18"/></clipPath></defs><circle cx="22" cy="22" r="19" fill="#2c3a5c" )"
                 R"~(stroke="#1d1b2e" stroke-width="2"/><g clip-path="url(#round)">)~"
                 R"(<ellipse cx="22" cy="38" rx="16" ry="6" fill="#4f7a4a" opacity="0.6"/>)"
                 R"(<svg x="4" y="4" width="36" height="36" viewBox="%.2f %.2f %.2f %.2f">)"
                 R"(<use href="#body"/><use href="#face"/></svg></g></svg>)",
                 drawing.c_str(), left, top, side, side);
}

} // namespace

SAMPLE_GENERATOR(unit_portraits)
{
    for (const int chara : befriended) {
        const figure_t& figure = figure_of(chara);
        const std::string drawing = out.read_source(std::string(figure.drawing) + ".svg");
        out.write_svg(print("bmp/battle/ch%03d.png", chara), portrait_markup(figure, drawing));
    }
}

/// The drawing as the figure shows it: without what it holds, when it is empty-handed.
std::string figure_drawing(const figure_t& figure, std::string drawing)
{
    if (!figure.empty_handed)
        return drawing;
    const std::size_t start = drawing.find(R"(<g id="held")");
    const std::size_t end = drawing.find("</g>", start);
    if (start == std::string::npos || end == std::string::npos)
        throw std::runtime_error(print("%s holds nothing to put away", figure.drawing));
    return drawing.erase(start, end + 4 - start);
}

SAMPLE_GENERATOR(unit_sheets)
{
    for (const figure_t& figure : figures) {
        const std::string drawing = figure_drawing(
            figure, out.read_source(std::string(figure.drawing) + ".svg"));
        const std::string picture = print("ch%03d.png", figure.chara);
        out.write_svg("sprite/UNIT/" + picture, sheet_markup(figure, drawing));
        const bytes_t bytes = WriteSpriteFile(sheet_file(figure, picture));
        out.write(print("sprite/UNIT/CH%03d.spr", figure.chara),
                  std::span<const std::uint8_t>(bytes.data(), bytes.size()));
    }
}
