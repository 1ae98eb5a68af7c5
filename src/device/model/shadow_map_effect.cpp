#include "device/model/model_effects.h"

namespace {

constexpr char common[] = R"glsl(
uniform mat4 mWVP;
uniform mat4 mLVP;
uniform mat4 mTex0;
uniform sampler2D SceneTex;
uniform sampler2D ShadowTex;
uniform float TexSize;
uniform float Bias;
uniform float LightAmbient;
)glsl";

constexpr char caster_vertex[] = R"glsl(
out vec4 vLightClip;

void vertex()
{
    vLightClip = mWVP * aPosition;
    vTexCoord0 = (mTex0 * vec4(aTexCoord0, 1.0, 0.0)).xy;
    setClipPosition(vLightClip);
}
)glsl";

// Depths cannot be blended, so a texel casts all of a shadow or none, as the field's alpha test
// would have it.
constexpr char caster_pixel[] = R"glsl(
in vec4 vLightClip;

vec4 pixel()
{
    if (texture(SceneTex, vTexCoord0).a < 96.0 / 255.0)
        discard;
    return vec4(vec3(vLightClip.z / vLightClip.w), 1.0);
}
)glsl";

// A caster whose texture is opaque all over casts everywhere, as above; without the read and the
// discard, the renderer can test depth before it runs the shader.
constexpr char opaque_caster_pixel[] = R"glsl(
in vec4 vLightClip;

vec4 pixel()
{
    return vec4(vec3(vLightClip.z / vLightClip.w), 1.0);
}
)glsl";

// The position stays the fixed pipeline's, so that it meets the depth already in the frame.
constexpr char receiver_vertex[] = R"glsl(
out vec4 vLightClip;

void vertex()
{
    vLightClip = mLVP * aPosition;
    vTexCoord0 = (mTex0 * vec4(aTexCoord0, 1.0, 0.0)).xy;
}
)glsl";

constexpr char shadow_lookup[] = R"glsl(
in vec4 vLightClip;

float shadowAt(vec2 texel, float depth)
{
    return float(textureLod(ShadowTex, texel / TexSize, 0.0).r < depth);
}

// The share of the four nearest texels that hide this point from the light.
float shadow()
{
    vec3 point = vLightClip.xyz / vLightClip.w;
    vec2 place = (point.xy * vec2(0.5, -0.5) + 0.5) * TexSize - 0.5;
    vec2 texel = floor(place) + 0.5;
    vec2 between = fract(place);
    float depth = min(point.z, 1.0) - Bias;
    float upper = mix(shadowAt(texel, depth), shadowAt(texel + vec2(1.0, 0.0), depth), between.x);
    float lower = mix(shadowAt(texel + vec2(0.0, 1.0), depth), shadowAt(texel + 1.0, depth), between.x);
    bool onMap = all(lessThanEqual(abs(vLightClip.xy), vLightClip.ww));
    return onMap ? mix(upper, lower, between.y) : 0.0;
}
)glsl";

constexpr char receiver_pixel[] = R"glsl(
vec4 pixel()
{
    float coverage = texture(SceneTex, vTexCoord0).a;
    return vec4(vec3(mix(1.0, LightAmbient, shadow() * coverage)), coverage);
}
)glsl";

// A surface whose texture is opaque all over takes the whole shadow everywhere, the same as above
// with full coverage, and its texture need not be read.
constexpr char opaque_receiver_pixel[] = R"glsl(
vec4 pixel()
{
    return vec4(vec3(mix(1.0, LightAmbient, shadow())), 1.0);
}
)glsl";

} // namespace

const platform::EffectSource& shadow_map_effect()
{
    static const std::string receiver = std::string(shadow_lookup) + receiver_pixel;
    static const std::string opaque_receiver = std::string(shadow_lookup) + opaque_receiver_pixel;
    static const platform::EffectSource source{
        .name = "ShadowMap",
        .common = common,
        .techniques = {{"RenderShadowScene",
                        {{caster_vertex, caster_pixel},
                         {receiver_vertex, receiver},
                         {receiver_vertex, opaque_receiver},
                         {caster_vertex, opaque_caster_pixel}}}},
        .samplers = {{"ShadowTex", D3DTEXF_POINT, D3DTADDRESS_CLAMP}},
    };
    return source;
}
