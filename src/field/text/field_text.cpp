#include "corex/files/data_files.h"
#include "field/field_settings.h"
#include "field/text/keyword_loader.h"

#include <cmath>

namespace {

using Reader = CKeywordLoader;

bool read_vector(Reader& in, D3DXVECTOR3& vector)
{
    return in.Read(vector.x, vector.y, vector.z);
}

bool read_degrees(Reader& in, float& radians)
{
    float degrees;
    if (!in.Read(degrees))
        return false;
    radians = D3DXToRadian(degrees);
    return true;
}

bool read_light_color(Reader& in, D3DXCOLOR& color)
{
    int red, green, blue;
    if (!in.Read(red, green, blue))
        return false;
    color = {red / 255.0f, green / 255.0f, blue / 255.0f, 1};
    return true;
}

/// A title is checked, but nothing shows it.
bool read_title(Reader& in, FieldSettings&)
{
    std::u16string name;
    int n;
    if (!in.Read(name, n, n, n, n, n, n) || !in.ReadOptional(n, n, n, n, n))
        return false;
    return in.ReadOptional(name);
}

bool read_background_image(Reader& in, FieldSettings& field)
{
    FieldSettings::Background& background = field.background;
    if (!in.Read(background.image, background.scale.x, background.scale.y))
        return false;
    if (background.color == 0)
        background.color = 0xFFFFFFFF;
    return true;
}

bool read_background_form(Reader& in, FieldSettings& field)
{
    using enum BackgroundForm;
    FieldSettings::Background& background = field.background;
    return in.ReadWord<BackgroundForm>(
               {{"flat", flat}, {"pipe", pipe}, {"sphere", sphere}, {"landscape", landscape}},
               background.form) &&
           (background.form != landscape || in.ReadOptional(background.ground_height));
}

bool read_camera(Reader& in, FieldSettings& field)
{
    FieldCamera& camera = field.camera;
    return read_vector(in, camera.position) && read_degrees(in, camera.axis) &&
           read_degrees(in, camera.angle) && in.Read(camera.zoom);
}

/// The range may pass north, so its end is raised by whole turns, one by one in single precision,
/// until it is not below its start. A range too wide to count out so (and one too wide for a turn
/// to move its end at all, which would turn for ever) is raised in one step; an end that is no
/// finite number is a mistake.
bool read_axis_range(Reader& in, FieldSettings& field)
{
    constexpr float full_turn = 2 * D3DX_PI;
    constexpr double most_turns_added = 1 << 20;

    float from, to;
    if (!read_degrees(in, from) || !std::isfinite(from) || !read_degrees(in, to) ||
        !std::isfinite(to))
        return false;
    field.camera_min.axis = from;
    const auto turns_left = [&] { return std::ceil((double{from} - to) / full_turn); };
    if (turns_left() <= most_turns_added)
        while (to < from && to + full_turn != to)
            to += full_turn;
    if (to < from)
        to = static_cast<float>(to + turns_left() * full_turn);
    field.camera_max.axis = to;
    return true;
}

bool read_camera_speed(Reader& in, FieldSettings& field)
{
    FieldCamera& speed = field.camera_speed;
    return read_vector(in, speed.position) && in.Read(speed.axis, speed.angle, speed.zoom);
}

bool read_perspective(Reader& in, FieldSettings& field)
{
    _FLDPERS& lens = field.perspective;
    if (!read_degrees(in, lens.fieldOfView) || !in.Read(lens.nearZ, lens.farZ))
        return false;
    lens.aspect = configured_screen_aspect();
    return in.ReadOptional(lens.aspect);
}

bool read_light_direction(Reader& in, FieldSettings& field)
{
    float azimuth, elevation;
    if (!read_degrees(in, azimuth) || !read_degrees(in, elevation))
        return false;
    field.lights[0].Direction =
        D3DXVec3Normalize({std::cos(azimuth) * std::cos(elevation), std::sin(elevation),
                           std::sin(azimuth) * std::cos(elevation)});
    return true;
}

bool read_light_diffuse(Reader& in, FieldSettings& field)
{
    if (!read_light_color(in, field.lights[0].Diffuse))
        return false;
    field.light_enabled[0] = true;
    return true;
}

bool read_light(Reader& in, FieldSettings& field)
{
    if (!read_light_diffuse(in, field))
        return false;
    D3DLIGHT9& light = field.lights[0];
    light.Specular = light.Diffuse;
    light.Ambient = light.Diffuse * 0.1f;
    return read_light_direction(in, field);
}

bool read_fog(Reader& in, FieldSettings& field)
{
    if (!in.Read(field.fog.start, field.fog.end) || !in.ReadColor(field.fog.color))
        return false;
    field.fog.enabled = true;
    return true;
}

/// Whatever is no number ends the list and is read as the next keyword.
bool read_shadow_map(Reader& in, FieldSettings& field)
{
    field.shadow_map = {0.7f, 0.01f};
    if (!in.ReadOptional(field.shadow_map.shade, field.shadow_map.bias))
        in.PushBack();
    return true;
}

bool read_glare(Reader& in, FieldSettings& field)
{
    FieldSettings::Glare& glare = field.glare;
    glare = {.directions = 4, .steps = 2, .spread = 0.06f, .intensity = 0.3f};
    return in.ReadOptional(glare.intensity, glare.base_alpha, glare.spread, glare.directions,
                           glare.steps);
}

// clang-format off
constexpr Reader::Keyword<FieldSettings> keywords[] = {
    {"@title", read_title, "タイトルの指定が間違ってます。%s"},
    {"@bg_image", read_background_image, "バックグラウンド画像の指定が間違ってます。%s"},
    {"@bg_color", [](Reader& in, FieldSettings& f) { return in.ReadColor(f.background.color); },
     "バックグラウンド色の指定が間違ってます。%s"},
    {"@bg_form", read_background_form, "バックグラウンド形状の指定が間違ってます。%s"},
    {"@sky", [](Reader& in, FieldSettings& f) {
         return in.Read(f.sky.image, f.sky.drift.x, f.sky.drift.y);
     }, "空の指定が間違ってます。%s"},
    {"@camera", read_camera, "カメラの指定が間違ってます。%s"},
    {"@camera_pos", [](Reader& in, FieldSettings& f) {
         return read_vector(in, f.camera_min.position) && read_vector(in, f.camera_max.position);
     }, "カメラ位置範囲の指定が間違ってます。%s"},
    {"@camera_axis", read_axis_range, "カメラ方角範囲の指定が間違ってます。%s"},
    {"@camera_angle", [](Reader& in, FieldSettings& f) {
         return read_degrees(in, f.camera_min.angle) && read_degrees(in, f.camera_max.angle);
     }, "カメラ仰角範囲の指定が間違ってます。%s"},
    {"@camera_zoom", [](Reader& in, FieldSettings& f) {
         return in.Read(f.camera_min.zoom, f.camera_max.zoom);
     }, "カメラズーム範囲の指定が間違ってます。%s"},
    {"@camera_speed", read_camera_speed, "カメラ速度の指定が間違ってます。%s"},
    {"@camera_offset", [](Reader& in, FieldSettings& f) { return read_vector(in, f.camera_offset); },
     "カメラオフセットの指定が間違ってます。%s"},
    {"@perspective", read_perspective, "パースの指定が間違ってます。%s"},
    {"@light", read_light, "ライトの指定が間違ってます。%s"},
    {"@light_diffuse", read_light_diffuse, "ライトのディフューズの指定が間違ってます。%s"},
    {"@light_specular", [](Reader& in, FieldSettings& f) {
         return read_light_color(in, f.lights[0].Specular);
     }, "ライトのスペキュラの指定が間違ってます。%s"},
    {"@light_ambient", [](Reader& in, FieldSettings& f) {
         return read_light_color(in, f.lights[0].Ambient);
     }, "ライトのアンビエントの指定が間違ってます。%s"},
    {"@light_dir", read_light_direction, "ライトの方向の指定が間違ってます。%s"},
    {"@ambient", [](Reader& in, FieldSettings& f) { return in.ReadColor(f.ambient); },
     "アンビエントの指定が間違ってます。%s"},
    {"@specular", [](Reader&, FieldSettings& f) { return f.specular = true; }},
    {"@fog", read_fog, "フォグの指定が間違ってます。%s"},
    {"@shadow", [](Reader& in, FieldSettings& f) {
         return in.Read(f.shadow[0], f.shadow[1]) && in.ReadOptional(f.shadow[2]);
     }, "影の指定が間違ってます。%s"},
    {"@shadowmap", read_shadow_map},
    {"@glare", read_glare, "グレアの指定が間違ってます。%s"},
};
// clang-format on

class CFieldExtend final : public CKeywordLoader {
public:
    explicit CFieldExtend(FieldSettings& target) : CKeywordLoader("CFieldExtend"), target_(target)
    {
    }

private:
    bool Parse(const char* token) override
    {
        for (; token; token = NextToken())
            if (!ReadKeyword<FieldSettings>(keywords, token, target_))
                return false;
        return true;
    }

    FieldSettings& target_;
};

} // namespace

bool FieldSettings::Load(std::u16string_view path)
{
    if (const auto file = GetFileInfo(path); !file || file->size == 0)
        return file.has_value();
    return CFieldExtend(*this).LoadFile(path);
}

bool FieldSettings::LoadText(std::string_view text)
{
    return CFieldExtend(*this).LoadText(text);
}
