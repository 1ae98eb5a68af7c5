// Capling, the mushroom: one skinned mesh on four bones. It faces -z and is four units tall.

#include "kit/generator.h"
#include "kit/model.h"

#include <map>

namespace {

using namespace sample;

const material_t stem{"stem", palette::cream};
const material_t gills{"gills", palette::sand};
const material_t cap{"cap", palette::plum};
const material_t boot{"boot", palette::wood};

constexpr D3DXVECTOR3 cap_centre{0, 2.5f, 0};
constexpr D3DXVECTOR3 cap_size{1.9f, 1.5f, 1.9f};

// The face: a band over the front of the stem that wears one picture of the face at a time. The
// band's picture is the usual face; the battle swaps in the others (tagged/btPuppet.json).
constexpr float face_bottom = 0.55f;
constexpr float face_top = 1.85f;
constexpr int stem_segments = 20;
// The columns of the stem that the band covers, either side of the front.
constexpr int face_columns = 3;
constexpr int face_width = 256;
constexpr int face_height = 128;

const material_t face_material{.name = "face", .texture = "capling_face.png"};

/// The stem's radius at a height, as its outline gives it.
float stem_radius(float y)
{
    const D3DXVECTOR2 outline[] = {
        {0.35f, 0.7f}, {0.65f, 1.02f}, {1.1f, 1.1f}, {1.6f, 1.02f}, {2.1f, 0.88f}};
    for (std::size_t i = 1; i < std::size(outline); ++i) {
        if (y <= outline[i].x) {
            const float t = (y - outline[i - 1].x) / (outline[i].x - outline[i - 1].x);
            return outline[i - 1].y + t * (outline[i].y - outline[i - 1].y);
        }
    }
    return outline[std::size(outline) - 1].y;
}

/// A strip of the stem's own surface, lifted a little off it, with the whole picture across it.
shape_t face_band()
{
    constexpr int rows = 8;
    std::vector<D3DXVECTOR2> outline;
    for (int row = 0; row <= rows; ++row) {
        const float y = face_bottom + (face_top - face_bottom) * row / rows;
        outline.push_back({stem_radius(y) + 0.015f, y});
    }
    const shape_t ring = lathe(outline, stem_segments);
    // The front is the column half way round; keep only the columns about it.
    const int first = stem_segments / 2 - face_columns;
    const int last = stem_segments / 2 + face_columns;
    const auto column = [](int vertex) { return vertex % (stem_segments + 1); };
    shape_t band;
    std::map<int, int> kept;
    for (std::size_t i = 0; i < ring.vertices.size(); ++i) {
        if (column(static_cast<int>(i)) < first || column(static_cast<int>(i)) > last)
            continue;
        vertex_t vertex = ring.vertices[i];
        vertex.uv.x = (vertex.uv.x * stem_segments - first) / (last - first);
        kept[static_cast<int>(i)] = static_cast<int>(band.vertices.size());
        band.vertices.push_back(vertex);
    }
    for (const triangle_t& triangle : ring.triangles) {
        triangle_t inside = triangle;
        bool whole = true;
        for (int& corner : inside.corners) {
            const auto found = kept.find(corner);
            whole = whole && found != kept.end();
            corner = whole ? found->second : 0;
        }
        if (whole)
            band.triangles.push_back(inside);
    }
    return band.made_of(face_material);
}

// Where the face's features lie on its picture: the eyes at 20 degrees either side of the front,
// the cheeks at 36, all as the stem's curve spreads them, and low on the stem, where the battle's
// camera sees it below the cap.
float face_x(float degrees)
{
    return face_width * (0.5f + degrees / (360.0f * (2 * face_columns) / stem_segments));
}

float face_y(float height)
{
    return face_height * (face_top - height) / (face_top - face_bottom);
}

/// What a face shows.
struct expression_t {
    enum class eyes_t { open, shut, squeezed, wide, swirled, set, sleepy } eyes;
    std::string mouth; ///< A path about the mouth's middle.
    bool blush = true;
};

std::string face_svg(const expression_t& face)
{
    const std::string ink = "#1d1b2e";
    const float eye_y = face_y(1.2f);
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" +
                      std::to_string(face_width) + "' height='" + std::to_string(face_height) +
                      "'><rect width='100%' height='100%' fill='#fbf1d9'/>";
    const auto at = [](float x, float y) {
        return "translate(" + std::to_string(x) + " " + std::to_string(y) + ")";
    };
    if (face.blush)
        for (const float side : {-1.0f, 1.0f})
            svg += "<ellipse transform='" + at(face_x(36 * side), face_y(0.9f)) +
                   "' rx='20' ry='11' fill='#e88a9a' opacity='0.85'/>";
    for (const float side : {-1.0f, 1.0f}) {
        svg += "<g transform='" + at(face_x(20 * side), eye_y) + "' fill='" + ink + "' stroke='" +
               ink + "' stroke-width='5' stroke-linecap='round' stroke-linejoin='round'>";
        switch (face.eyes) {
        case expression_t::eyes_t::open:
            svg += "<ellipse rx='15' ry='23' stroke='none'/>"
                   "<circle cx='-5' cy='-10' r='5' fill='#fbf1d9' stroke='none'/>";
            break;
        case expression_t::eyes_t::shut:
            svg += "<path d='M -14 2 Q 0 12 14 2' fill='none'/>";
            break;
        case expression_t::eyes_t::squeezed:
            // Each points in towards the other.
            svg += "<path d='M " + std::to_string(12 * side) + " -12 L " +
                   std::to_string(-10 * side) + " 0 L " + std::to_string(12 * side) +
                   " 12' fill='none'/>";
            break;
        case expression_t::eyes_t::wide:
            svg += "<ellipse rx='16' ry='24' fill='#fbf1d9'/>"
                   "<circle cy='2' r='7' stroke='none'/>";
            break;
        case expression_t::eyes_t::swirled:
            svg += "<path d='M 0 0 m 3 0 a 3 3 0 1 0 -6 0 a 8 8 0 1 0 16 0 a 13 13 0 1 0 -26 0' "
                   "fill='none' stroke-width='4'/>";
            break;
        case expression_t::eyes_t::set:
            svg += "<ellipse cy='4' rx='12' ry='16' stroke='none'/>"
                   "<circle cx='-3' cy='-3' r='4' fill='#fbf1d9' stroke='none'/>"
                   "<path d='M " +
                   std::to_string(16 * side) + " -22 L " + std::to_string(-14 * side) +
                   " -13' fill='none'/>";
            break;
        case expression_t::eyes_t::sleepy:
            svg += "<path d='M -13 0 A 13 15 0 0 0 13 0 Z' stroke='none'/>"
                   "<path d='M -15 0 L 15 0' fill='none'/>";
            break;
        }
        svg += "</g>";
    }
    svg += "<path transform='" + at(face_x(0), face_y(0.86f)) + "' d='" + face.mouth +
           "' fill='none' stroke='" + ink +
           "' stroke-width='4.5' stroke-linecap='round' stroke-linejoin='round'/>";
    return svg + "</svg>";
}

// The faces, by their file names in the capling's own folder. The usual face is the band's own
// picture, the one that the mesh names.
const std::pair<const char*, expression_t> faces[] = {
    {"capling_face", {expression_t::eyes_t::open, "M -9 -2 Q 0 7 9 -2"}},
    {"blink", {expression_t::eyes_t::shut, "M -9 -2 Q 0 7 9 -2"}},
    {"wince", {expression_t::eyes_t::squeezed, "M -10 2 L -5 -3 L 0 2 L 5 -3 L 10 2"}},
    {"startled", {expression_t::eyes_t::wide, "M 0 -5 a 5 6 0 1 0 0.1 0", false}},
    {"dizzy", {expression_t::eyes_t::swirled, "M -11 0 Q -5 -6 0 0 T 11 0", false}},
    {"set", {expression_t::eyes_t::set, "M -8 1 L 8 -1"}},
    {"sleepy", {expression_t::eyes_t::sleepy, "M -6 0 Q 0 3 6 0"}},
};

shape_t body()
{
    shape_t shape = lathe({{0, 0.3f},
                           {0.7f, 0.35f},
                           {1.02f, 0.65f},
                           {1.1f, 1.1f},
                           {1.02f, 1.6f},
                           {0.88f, 2.1f},
                           {0.78f, 2.7f}},
                          stem_segments);
    shape.made_of(stem);
    shape.add(face_band());
    return shape.bind("body", 1.0f, "head", 2.6f);
}

/// Built as half of a unit ball, so that the spots are easy to lay on.
shape_t hat()
{
    std::vector<D3DXVECTOR2> dome{{0.9f, -0.1f}};
    for (int degrees = 0; degrees <= 90; degrees += 10)
        dome.push_back({std::cos(D3DXToRadian(degrees)), std::sin(D3DXToRadian(degrees))});
    shape_t shape = lathe(dome, 28).made_of(cap).paint([](const vertex_t& vertex) {
        return mix(palette::plum, palette::rose, std::max(vertex.position.y, 0.0f));
    });
    shape.add(lathe({{0.3f, 0.1f}, dome.front()}, 28).made_of(gills));

    for (int i = 0; i < 9; ++i) {
        const float size = i % 2 ? 0.13f : 0.18f;
        const D3DXVECTOR3 place(i < 6 ? 66 - i % 2 * 8 : 26, i < 6 ? 60 * i + 15 : 120 * i + 50, 0);
        shape.add(
            sphere(size, 10).scale({1, 0.25f, 1}).move({0, 0.985f, 0}).turn(place).made_of(stem));
    }
    return shape.scale(cap_size).move(cap_centre).bind("head");
}

shape_t foot(float side, const char* bone)
{
    return sphere(1, 10)
        .scale({0.36f, 0.26f, 0.5f})
        .move({0.5f * side, 0.24f, -0.25f})
        .made_of(boot)
        .bind(bone);
}

/// Swings between -1 and 1, once over an animation.
float wave(float t)
{
    return std::sin(2 * D3DX_PI * t);
}

/// Rises from 0 to 1 and falls again between two times.
float swell(float t, float from, float to)
{
    return t > from && t < to ? wave((t - from) / (to - from) / 2) : 0;
}

pose_t squashed(float by)
{
    return {.scale = {1 + by / 2, 1 - by, 1 + by / 2}};
}

pose_t step(float t)
{
    return {.move = {0, 0.35f * std::max(wave(t), 0.0f), 0.4f * wave(t + 0.25f)}};
}

void animate(model_t& model)
{
    model.animation("STAND", 2)
        .key("body", [](float t) { return squashed(0.04f * wave(2 * t)); })
        .key("head", [](float t) {
            return pose_t{.turn = {0, 0, 5 * wave(t)}};
        });

    model.animation("MOVE", 0.5f)
        .key("body",
             [](float t) {
                 return pose_t{{0, 0.2f * std::abs(wave(t)), 0}, {-6, 0, 7 * wave(t)}};
             })
        .key("head",
             [](float t) {
                 return pose_t{.turn = {0, 0, 8 * wave(t - 0.2f)}};
             })
        .key("left_foot", step)
        .key("right_foot", [](float t) { return step(t + 0.5f); });

    // It rears back and butts with its cap; the event marks the blow.
    const auto butt = [](float t) { return 14 * swell(t, 0, 0.4f) - 32 * swell(t, 0.35f, 0.9f); };
    model.animation("ATTACK", 0.8f)
        .key("body",
             [=](float t) {
                 return pose_t{{0, 0, butt(t) / 40}, {butt(t), 0, 0}};
             })
        .key("head",
             [=](float t) {
                 return pose_t{.turn = {butt(t - 0.05f), 0, 0}};
             })
        .event(0.5f, 1)
        .hold();

    model.animation("DAMAGE", 0.5f)
        .key("body", [](float t) { return squashed(0.25f * swell(t, 0, 0.6f)); })
        .key("head",
             [](float t) {
                 return pose_t{.turn = {0, 0, 18 * (1 - t) * wave(2 * t)}};
             })
        .hold();

    // Sent home, it pulls its cap down over its face.
    const auto settle = [](float t) { return wave(t / 4); };
    model.animation("STOP", 0.6f)
        .key("body", [=](float t) { return squashed(0.3f * settle(t)); })
        .key("head",
             [=](float t) {
                 return pose_t{{0, -0.7f * settle(t), 0}, {-14 * settle(t), 0, 0}};
             })
        .hold();
}

} // namespace

SAMPLE_GENERATOR(capling)
{
    model_t model;
    model.frame("body", {0, 0.3f, 0}).frame("head", {0, 2.1f, 0}, "body");
    model.frame("left_foot", {0.5f, 0, 0}).frame("right_foot", {-0.5f, 0, 0});
    model.mesh("capling", body().add(hat()).add(foot(1, "left_foot")).add(foot(-1, "right_foot")));
    animate(model);
    out.write("mesh/enemy/capling.x", model.text());
    out.write_svg("mesh/enemy/capling_face.png", face_svg(faces[0].second));
    for (const auto& [name, face] : faces)
        out.write_svg(std::string("mesh/capling/") + name + ".png", face_svg(face));
}
