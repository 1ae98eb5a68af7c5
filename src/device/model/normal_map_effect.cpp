#include "device/model/model_effects.h"

namespace {

// Light and fog are the fixed pipeline's own, so the effect has no use for the copies of them that
// it is sent.
constexpr char common[] = R"glsl(
uniform mat4 mTex0;
uniform mat4 mTex1;
uniform vec4 vEyePos;
uniform sampler2D DecaleTex;
uniform sampler2D NormalMap;
uniform sampler2D ReflectMap;
uniform sampler2D UnderMap;
uniform samplerCube CubeMap;
uniform bool ReflectEnable;
uniform bool CubeEnable;
uniform float Aspect;
uniform float WaterWave;
uniform float UnderWave;
uniform float HeightScale;
)glsl";

// A field's meshes carry the direction of their picture's top edge as the tangent, and that is
// where a normal map's green points. Its red points to the right, and its alpha is the height.
constexpr char surface_vertex[] = R"glsl(
out vec3 vPlace;
out vec3 vNormal;
out vec3 vUp;
out vec4 vClip;

void vertex()
{
    vPlace = aPosition.xyz;
    vNormal = aNormal;
    vUp = aTangent;
    vClip = worldViewProjection * aPosition;
    vDiffuse = aDiffuse;
    vTexCoord0 = (mTex0 * vec4(aTexCoord0, 1.0, 0.0)).xy;
    vTexCoord1 = (mTex1 * vec4(aTexCoord0, 1.0, 0.0)).xy;
}
)glsl";

constexpr char surface_library[] = R"glsl(
in vec3 vPlace;
in vec3 vNormal;
in vec3 vUp;
in vec4 vClip;

// From a normal map's space into the object's.
mat3 surfaceAxes()
{
    return mat3(cross(vNormal, vUp), vUp, vNormal);
}

vec3 toEye()
{
    return normalize(vEyePos.xyz - vPlace);
}

vec3 bumpAt(vec2 coordinates)
{
    return texture(NormalMap, coordinates).xyz * 2.0 - 1.0;
}

// Two layers of ripples, which scroll differently.
vec3 ripples()
{
    return normalize(bumpAt(vTexCoord0) + bumpAt(vTexCoord1));
}

vec4 litSurface(vec2 coordinates, vec3 bump)
{
    vec3 normal = normalize(mat3(normalToView) * (surfaceAxes() * bump));
    Lit lit = shine((worldView * vec4(vPlace, 1.0)).xyz, normal, vDiffuse, vec4(0.0));
    vec4 colour = texture(DecaleTex, coordinates) * lit.diffuse;
    return vec4(min(colour.rgb + lit.specular.rgb, 1.0), colour.a);
}

// Where this pixel lies in a view that was drawn with the same projection.
vec2 screenPlace()
{
    return vClip.xy / vClip.w * vec2(0.5, -0.5) + 0.5;
}

// Mixes in the mirrored view or the cube map, the more the flatter the surface is seen: from
// `least` of it when seen from straight above.
vec4 withReflection(vec4 colour, vec3 bump, float least)
{
    if (!ReflectEnable && !CubeEnable)
        return colour;
    vec3 normal = normalize(surfaceAxes() * bump);
    vec3 mirrored = ReflectEnable
        ? textureLod(ReflectMap, screenPlace() + bump.xy * vec2(1.0, Aspect) * WaterWave, 0.0).rgb
        : textureLod(CubeMap, mat3(world) * reflect(-toEye(), normal), 0.0).rgb;
    float grazing = 1.0 - clamp(dot(normal, toEye()), 0.0, 1.0);
    return mix(colour, vec4(mirrored, 1.0), mix(least, 0.9, grazing * grazing));
}

// Water that shows the view beneath it, tinted, in place of being blended over it.
vec4 overBed(vec4 water, vec3 bump)
{
    vec3 bed = textureLod(UnderMap, screenPlace() + bump.xy * UnderWave, 0.0).rgb;
    return vec4(mix(bed * texture(DecaleTex, vTexCoord0).rgb, water.rgb, water.a), 1.0);
}
)glsl";

constexpr char normal_map[] = R"glsl(
    return litSurface(vTexCoord0, bumpAt(vTexCoord0));
)glsl";

constexpr char parallax_map[] = R"glsl(
    float height = (texture(NormalMap, vTexCoord0).a - 0.5) * HeightScale;
    vec2 shifted = vTexCoord0 + (toEye() * surfaceAxes()).xy * vec2(1.0, -1.0) * height;
    return litSurface(shifted, bumpAt(shifted));
)glsl";

// Polished stone keeps most of its own colour; still water shows mostly what stands over it.
constexpr char reflect_map[] = R"glsl(
    vec3 bump = bumpAt(vTexCoord0);
    return withReflection(litSurface(vTexCoord0, bump), bump, 0.25);
)glsl";

constexpr char water_map[] = R"glsl(
    vec3 bump = ripples();
    return withReflection(litSurface(vTexCoord0, bump), bump, 0.55);
)glsl";

constexpr char under_map[] = R"glsl(
    vec3 bump = ripples();
    return overBed(litSurface(vTexCoord0, bump), bump);
)glsl";

constexpr char water_under_map[] = R"glsl(
    vec3 bump = ripples();
    return withReflection(overBed(litSurface(vTexCoord0, bump), bump), bump, 0.55);
)glsl";

platform::EffectTechnique bumpy(const char* name, const std::string& body)
{
    return {name, {{surface_vertex, surface_library + ("vec4 pixel()\n{" + body + "}\n")}}};
}

/// Leaves the shading to the texture stages, which is how a second layer gets drawn.
platform::EffectTechnique plain(const char* name)
{
    return {name, {platform::EffectPass()}};
}

} // namespace

const platform::EffectSource& normal_map_effect()
{
    static const platform::EffectSource source{
        .name = "NormalMap",
        .common = common,
        .techniques = {plain("DefaultMap"), plain("DefaultMap2"), bumpy("NormalMap", normal_map),
                       bumpy("ParallaxMap", parallax_map), bumpy("ReflectMap", reflect_map),
                       bumpy("WaterMap", water_map), bumpy("UnderMap", under_map),
                       bumpy("WaterUnderMap", water_under_map)},
        .samplers = {{"ReflectMap", D3DTEXF_LINEAR, D3DTADDRESS_CLAMP},
                     {"UnderMap", D3DTEXF_LINEAR, D3DTADDRESS_CLAMP},
                     {"CubeMap", D3DTEXF_LINEAR, D3DTADDRESS_CLAMP}},
    };
    return source;
}
