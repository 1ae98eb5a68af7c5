#include "platform/gfx/opengl/shader_library.h"

namespace platform::gl::glsl {

// The three blocks mirror the structures of shader_constants.h.
const std::string_view kCommon = R"glsl(
layout(std140) uniform TransformConstants
{
    mat4 world;
    mat4 worldView;
    mat4 worldViewProjection;
    mat4 normalToView;
    mat4 stageMatrix[3];
    vec4 userClipPlane;
    vec4 pixelToClip; // scale in xy, offset in zw
};

struct DeviceLight
{
    vec4 diffuse;
    vec4 specular;
    vec4 ambient;
    vec4 place;       // w is 0 for a directional light
    vec4 direction;   // w is 1 for a spot
    vec4 attenuation; // the range in w
    vec4 cone;        // the cosines of the inner and outer half angles, and the falloff
};

layout(std140) uniform LightingConstants
{
    vec4 materialDiffuse;
    vec4 materialAmbient;
    vec4 materialSpecular;
    vec4 materialEmissive;
    vec4 ambientLight;
    float materialPower;
    int deviceLightCount;
    DeviceLight deviceLights[8];
};

layout(std140) uniform PixelConstants
{
    vec4 textureFactor;
    vec4 stageConstant[3];
    vec4 fogColour;
    float fogEnd;
    float fogSlope;
    float fogDensity;
    float alphaReference;
    float depthBias;
};

struct Lit
{
    vec4 diffuse;
    vec4 specular;
};

// How much of a light arrives at a point, and from where.
float lightReach(DeviceLight light, vec3 position, out vec3 toLight)
{
    toLight = -light.direction.xyz;
    if (light.place.w == 0.0)
        return 1.0;

    vec3 offset = light.place.xyz - position;
    float range = length(offset);
    toLight = offset / max(range, 1e-6);
    if (range > light.attenuation.w)
        return 0.0;
    float reach = 1.0 / max(dot(light.attenuation.xyz, vec3(1.0, range, range * range)), 1e-6);
    if (light.direction.w == 0.0)
        return reach;

    float cosine = dot(-toLight, light.direction.xyz);
    if (cosine > light.cone.x)
        return reach;
    if (cosine <= light.cone.y)
        return 0.0;
    return reach * pow((cosine - light.cone.y) / (light.cone.x - light.cone.y), light.cone.z);
}

// The device's lighting at a point in view space, for a vertex with these colours of its own.
Lit shine(vec3 position, vec3 normal, vec4 diffuse, vec4 specular)
{
#if LIGHTING
    vec3 ambientSum = ambientLight.rgb;
    vec3 diffuseSum = vec3(0.0);
    vec3 specularSum = vec3(0.0);
    // The count is the program's own (the block's deviceLightCount is the same), so that the
    // loop unrolls: a software renderer pays dearly for a light chosen by a varying index.
    for (int i = 0; i < LIGHT_COUNT; ++i)
    {
        vec3 toLight;
        float reach = lightReach(deviceLights[i], position, toLight);
        float facing = max(dot(normal, toLight), 0.0);
        ambientSum += deviceLights[i].ambient.rgb * reach;
        diffuseSum += deviceLights[i].diffuse.rgb * (facing * reach);
#if SPECULAR
        float glint = dot(normal, normalize(toLight - normalize(position)));
        if (facing > 0.0 && glint > 0.0)
            specularSum += deviceLights[i].specular.rgb * (pow(glint, materialPower) * reach);
#endif
    }
    vec4 surface = DIFFUSE_FROM_VERTEX == 1 ? diffuse : materialDiffuse;
    vec3 gloss = SPECULAR_FROM_VERTEX == 1 ? specular.rgb : materialSpecular.rgb;
    vec3 colour = materialEmissive.rgb + materialAmbient.rgb * ambientSum + surface.rgb * diffuseSum;
    return Lit(clamp(vec4(colour, surface.a), 0.0, 1.0),
               clamp(vec4(gloss * specularSum, specular.a), 0.0, 1.0));
#else
    return Lit(diffuse, specular);
#endif
}

// How much of a colour is left at a distance: 1 is clear.
float fogFactorAt(float range)
{
#if FOG_LINEAR
    return clamp((fogEnd - range) * fogSlope, 0.0, 1.0);
#elif FOG_SQUARED
    return exp(-(range * fogDensity) * (range * fogDensity));
#else
    return min(exp(-range * fogDensity), 1.0);
#endif
}
)glsl";

const std::string_view kVertexLibrary = R"glsl(
invariant gl_Position;
SHADING out vec4 vDiffuse;
SHADING out vec4 vSpecular;
out vec2 vTexCoord0;
out vec2 vTexCoord1;
out vec2 vTexCoord2;
out float vFogFactor;

// The game's clip space has depth from 0 to w, and its targets are stored top row first.
void setClipPosition(vec4 clip)
{
    // The bias is added here because OpenGL's own has no fixed unit. It moves nothing out of sight.
    float z = clip.z + depthBias * clip.w;
    if (clip.z >= 0.0 && clip.z <= clip.w)
        z = clamp(z, 0.0, clip.w);
    gl_Position = vec4(clip.x, -clip.y, z * 2.0 - clip.w, clip.w);
}

vec2 transformedTexCoord(int stage, vec2 coordinates)
{
    return (stageMatrix[stage] * vec4(coordinates, 1.0, 0.0)).xy;
}

void fixedVertex()
{
    vDiffuse = aDiffuse;
    vSpecular = aSpecular;
    vFogFactor = aSpecular.a;
    vTexCoord0 = STAGE_TEXCOORD_0;
    vTexCoord1 = STAGE_TEXCOORD_1;
    vTexCoord2 = STAGE_TEXCOORD_2;
#if PRETRANSFORMED
    float w = aPosition.w > 0.0 ? 1.0 / aPosition.w : 1.0;
    setClipPosition(vec4(aPosition.xy * pixelToClip.xy + pixelToClip.zw, aPosition.z, 1.0) * w);
#else
    setClipPosition(worldViewProjection * aPosition);
    vec3 position = (worldView * aPosition).xyz;
#if LIGHTING
    vec3 normal = mat3(normalToView) * aNormal;
#if NORMALIZE
    normal /= max(length(normal), 1e-12);
#endif
    Lit lit = shine(position, normal, aDiffuse, aSpecular);
    vDiffuse = lit.diffuse;
    vSpecular = lit.specular;
#endif
#if FOG_BY_VERTEX_DEPTH
    vFogFactor = fogFactorAt(abs(position.z));
#elif FOG_BY_VERTEX_RANGE
    vFogFactor = fogFactorAt(length(position));
#endif
#if CLIP_PLANE
    gl_ClipDistance[0] = dot(userClipPlane, world * aPosition);
#endif
#endif
}
)glsl";

const std::string_view kVertexMain = R"glsl(
void main()
{
    fixedVertex();
    vertex();
}
)glsl";

const std::string_view kPixelLibrary = R"glsl(
SHADING in vec4 vDiffuse;
SHADING in vec4 vSpecular;
in vec2 vTexCoord0;
in vec2 vTexCoord1;
in vec2 vTexCoord2;
in float vFogFactor;
layout(location = 0) out vec4 targetColour;

uniform sampler2D stageTexture0;
uniform sampler2D stageTexture1;
uniform sampler2D stageTexture2;
)glsl";

const std::string_view kPixelMain = R"glsl(
void main()
{
    vec4 colour = pixel();
#ifdef PASSES_ALPHA_TEST
    if (!PASSES_ALPHA_TEST(roundEven(colour.a * 255.0)))
        discard;
#endif
#if FOG_BY_PIXEL_DISTANCE
    colour.rgb = mix(fogColour.rgb, colour.rgb, fogFactorAt(1.0 / gl_FragCoord.w));
#elif FOG_BY_PIXEL_DEPTH
    colour.rgb = mix(fogColour.rgb, colour.rgb, fogFactorAt(gl_FragCoord.z));
#elif FOG
    colour.rgb = mix(fogColour.rgb, colour.rgb, clamp(vFogFactor, 0.0, 1.0));
#endif
    targetColour = colour;
}
)glsl";

} // namespace platform::gl::glsl
