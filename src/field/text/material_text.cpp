#include "field/text/material_text.h"

#include "corex/files/data_files.h"
#include "corex/files/game_path.h"

#include <algorithm>

namespace {

using Reader = CKeywordLoader;
using Material = SCommonMaterialExtend;
namespace flag = MaterialFlags;

constexpr int highest_layer = 15;
constexpr int most_scrolled_stages = 2;
/// A frame count is a mistake when it is negative, or so large that loading a picture for every
/// frame would keep the model from ever finishing its load.
constexpr int most_animation_frames = 1024;
constexpr float largest_z_bias = 16;

bool read_up_to(Reader& in, int largest, int& value)
{
    int number;
    if (!in.Read(number) || number < 0 || number > largest)
        return false;
    value = number;
    return true;
}

template <std::uint32_t Set, std::uint32_t Clear = 0>
bool mark(Reader&, Material& material)
{
    material.flags = (material.flags & ~Clear) | Set;
    return true;
}

template <std::uint32_t Flag>
bool read_switch(Reader& in, Material& material)
{
    int on;
    return in.Read(on) && (on ? mark<Flag>(in, material) : mark<0, Flag>(in, material));
}

bool read_blend(Reader& in, Material& material)
{
    using enum MaterialBlend;
    return in.ReadWord<MaterialBlend>({{"none", none},
                                       {"copy", copy},
                                       {"alpha", alpha},
                                       {"add", add},
                                       {"sub", sub},
                                       {"anti", anti},
                                       {"alpha2", alpha2},
                                       {"alpha3", alpha3},
                                       {"mask", mask},
                                       {"copym", copym},
                                       {"copya", copya},
                                       {"multi", multi},
                                       {"step", step},
                                       {"alpha0", alpha0},
                                       {"add0", add0}},
                                      material.blend);
}

bool read_z_enable(Reader& in, Material& material)
{
    return in.ReadWord<std::uint32_t>({{"false", 0}, {"true", 1}, {"usew", 2}}, material.z_enable);
}

bool read_z_write(Reader& in, Material& material)
{
    using enum Material::ZWrite;
    return in.ReadWord<Material::ZWrite>({{"false", off}, {"true", on}, {"only", only}},
                                         material.z_write);
}

bool read_cull(Reader& in, Material& material)
{
    using enum Material::Cull;
    return in.ReadWord<Material::Cull>(
        {{"none", none}, {"cw", cw}, {"ccw", ccw}, {"cw_ccw", cw_ccw}, {"ccw_cw", ccw_cw}},
        material.cull);
}

bool read_trans(Reader& in, Material& material)
{
    mark<flag::trans, flag::opaque>(in, material);
    int minimum_alpha = std::lround(material.trans_minimum_alpha * 255.0);
    const bool fits = in.ReadOptional(material.trans_margin, minimum_alpha, material.trans_mode);
    material.trans_minimum_alpha = minimum_alpha / 255.0f;
    return fits;
}

bool read_water(Reader& in, Material& material)
{
    material.flags |= flag::water | flag::under_water;
    material.wave = Material{}.wave;
    material.under_wave = Material{}.under_wave;
    const bool fits = in.ReadOptional(material.wave, material.under_wave);
    if (material.under_wave == 0)
        material.flags &= ~flag::under_water;
    return fits;
}

bool read_reflect_caster(Reader& in, Material& material)
{
    int only;
    if (!in.Read(only))
        return false;
    material.flags |= only ? flag::only_in_reflection : flag::not_in_reflection;
    return true;
}

bool read_bump(Reader& in, Material& material)
{
    material.flags |= flag::bump;
    return in.Read(material.bump_map) && in.ReadOptional(material.bump_value);
}

bool read_cube_map(Reader& in, Material& material)
{
    material.flags |= flag::cube_map;
    return in.Read(material.cube_map);
}

bool read_normal_map(Reader& in, Material& material)
{
    material.flags |= flag::normal_map;
    return in.Read(material.normal_map) && in.ReadOptional(material.normal_map_value);
}

bool read_multi(Reader& in, Material& material)
{
    material.flags |= flag::multi;
    return in.Read(material.multi_texture) &&
           in.ReadOptional(material.multi_scale.x, material.multi_scale.y);
}

bool read_scroll(Reader& in, Material& material)
{
    Material::Scroll& scroll = material.scroll;
    return read_up_to(in, most_scrolled_stages, scroll.stages) &&
           in.ReadOptional(scroll.speed.x, scroll.speed.y, scroll.sweep_period);
}

bool read_animation(Reader& in, Material& material)
{
    return read_up_to(in, most_animation_frames, material.animation_frames) &&
           in.Read(material.animation_cycle);
}

bool read_z_bias(Reader& in, Material& material)
{
    const bool fits = in.Read(material.z_bias);
    material.z_bias = std::clamp(material.z_bias, 0.0f, largest_z_bias);
    return fits;
}

bool read_trace(Reader& in, Material& material)
{
    return read_switch<flag::trace_tilt>(in, material) &&
           read_switch<flag::trace_turn>(in, material) &&
           read_switch<flag::trace_spare>(in, material);
}

// clang-format off
constexpr Reader::Keyword<Material> properties[] = {
    {"@blend", read_blend, "ブレンドの指定が間違ってます。%s"},
    {"@layer", [](Reader& in, Material& m) { return read_up_to(in, highest_layer, m.layer); },
     "レイヤーの指定が間違ってます。%s"},
    {"@zenable", read_z_enable, "Ｚバッファチェックの指定が間違ってます。%s"},
    {"@zwrite", read_z_write, "Ｚバッファ書き込みの指定が間違ってます。%s"},
    {"@cull", read_cull, "カリングの指定が間違ってます。%s"},
    {"@poket", mark<flag::poket, flag::opaque>},
    {"@clip", mark<flag::clip, flag::opaque>},
    {"@trans", read_trans, "トランスの指定が間違ってます。%s"},
    {"@water", read_water, "水面の指定が間違ってます。%s"},
    {"@reflect", mark<flag::reflect>},
    {"@reflect_caster", read_reflect_caster, "特殊な映り込み対象物の指定が間違ってます。%s"},
    {"@bump", read_bump, "バンプの指定が間違ってます。%s"},
    {"@bumpmap", read_bump, "バンプの指定が間違ってます。%s"},
    {"@cubemap", read_cube_map, "キューブマップの指定が間違ってます。%s"},
    {"@normalmap", read_normal_map, "法線マップの指定が間違ってます。%s"},
    {"@multi", read_multi, "マルチレイヤ－の指定が間違ってます。%s"},
    {"@scroll", read_scroll, "スクロールの指定が間違ってます。%s"},
    {"@anime", read_animation, "アニメーションの指定が間違ってます。%s"},
    {"@caster", read_switch<flag::caster>, "キャスターの指定が間違ってます。%s"},
    {"@receiver", read_switch<flag::receiver>, "レシーバーの指定が間違ってます。%s"},
    {"@zbias", read_z_bias, "Ｚバイアスの指定が間違ってます。%s"},
    {"@trace", read_trace, "トレースの指定が間違ってます。%s"},
    {"@effect_only", mark<flag::effect_only>},
    {"@normal_light", mark<flag::normal_light>},
    {"@fog_disable", mark<flag::fog_disable>},
    {"@light_disable", mark<flag::light_disable>},
};
// clang-format on

std::optional<XFileExtendEntry::Kind> block_kind(const char* token)
{
    if (equals_ignoring_case(token, "@texture"))
        return XFileExtendEntry::Kind::texture;
    if (equals_ignoring_case(token, "@material"))
        return XFileExtendEntry::Kind::material;
    return std::nullopt;
}

} // namespace

const XFileExtendEntry* CXFileExtend::Find(XFileExtendEntry::Kind kind, std::string_view name) const
{
    const auto found = std::ranges::find_if(entries, [&](const XFileExtendEntry& entry) {
        return entry.kind == kind && equals_ignoring_case(entry.name, name);
    });
    return found == entries.end() ? nullptr : &*found;
}

bool CXFileExtend::Parse(const char* token)
{
    if (token && !block_kind(token))
        return UnknownKeyword(token);
    for (; token; token = NextToken()) {
        if (const auto kind = block_kind(token)) {
            entries.push_back({*kind});
            const char* const name = NextToken();
            if (!name)
                return Error("名前の指定がありません。");
            entries.back().name = name;
        } else if (!ReadKeyword<Material>(properties, token, entries.back().settings)) {
            return false;
        }
    }
    return true;
}

std::unique_ptr<CXFileExtend> LoadMaterialExtension(std::u16string_view mesh_path)
{
    const std::u16string path = replace_path_extension(mesh_path, u".txt");
    if (!GetFileInfo(path))
        return nullptr;
    auto extension = std::make_unique<CXFileExtend>();
    extension->LoadFile(path);
    return extension;
}
