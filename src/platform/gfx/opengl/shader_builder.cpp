#include "platform/gfx/opengl/shader_builder.h"

#include "platform/gfx/opengl/shader_library.h"
#include "platform/gfx/opengl/vertex_attributes.h"

#include <utility>

namespace platform::gl {

namespace {

std::string Switches(const ProgramKey& key)
{
    const std::pair<const char*, bool> switches[] = {
        {"PRETRANSFORMED", key.pretransformed},
        {"LIGHTING", key.lighting},
        {"NORMALIZE", key.normalize},
        {"DIFFUSE_FROM_VERTEX", key.diffuseFromVertex},
        {"SPECULAR_FROM_VERTEX", key.specularFromVertex},
        {"SPECULAR", key.specular},
        {"CLIP_PLANE", key.clipPlane},
        {"FOG", key.fogSource != FogSource::None},
        {"FOG_BY_VERTEX_DEPTH", key.fogSource == FogSource::VertexDepth},
        {"FOG_BY_VERTEX_RANGE", key.fogSource == FogSource::VertexRange},
        {"FOG_BY_PIXEL_DISTANCE", key.fogSource == FogSource::PixelDistance},
        {"FOG_BY_PIXEL_DEPTH", key.fogSource == FogSource::PixelDepth},
        {"FOG_LINEAR", key.fogMode == D3DFOG_LINEAR},
        {"FOG_SQUARED", key.fogMode == D3DFOG_EXP2},
    };
    std::string text = key.flat ? "#define SHADING flat\n" : "#define SHADING smooth\n";
    for (const auto& [name, on] : switches)
        text += std::string("#define ") + name + (on ? " 1\n" : " 0\n");
    return text + "#define LIGHT_COUNT " + std::to_string(key.lightCount) + "\n";
}

std::string Attributes(const ProgramKey& key)
{
    std::string text;
    for (std::size_t index = 0; index < std::size(kVertexAttributes); ++index) {
        const VertexAttribute& attribute = kVertexAttributes[index];
        if (key.attributes & (1 << index))
            text += "layout(location = " + std::to_string(index) + ") in " + attribute.declaration;
        else
            text += std::string("const ") + attribute.declaration + " = " + attribute.fallback;
        text += ";\n";
    }
    return text;
}

std::string StageTexCoords(const ProgramKey& key)
{
    std::string text;
    for (std::size_t index = 0; index < key.stages.size(); ++index) {
        const ProgramKey::Stage& stage = key.stages[index];
        const std::string number = std::to_string(index);
        std::string source =
            stage.texCoordSet < 2 ? "aTexCoord" + std::to_string(stage.texCoordSet) : "vec2(0.0)";
        if (stage.transformed)
            source = "transformedTexCoord(" + number + ", " + source + ")";
        text += "#define STAGE_TEXCOORD_" + number + " " + source + "\n";
    }
    return text;
}

std::string AlphaTest(std::uint8_t function)
{
    constexpr const char* kOperators[] = {"<", "==", "<=", ">", "!=", ">="};
    const std::string definition = "#define PASSES_ALPHA_TEST(alpha) ";
    if (function == D3DCMP_NEVER)
        return definition + "false\n";
    if (function < D3DCMP_LESS || function > D3DCMP_GREATEREQUAL)
        return {};
    return definition + "(alpha " + kOperators[function - D3DCMP_LESS] + " alphaReference)\n";
}

std::string Argument(std::uint8_t argument, const std::string& stage)
{
    switch (argument) {
    case D3DTA_DIFFUSE: return "vDiffuse";
    case D3DTA_TEXTURE: return "texel";
    case D3DTA_TFACTOR: return "textureFactor";
    case D3DTA_SPECULAR: return "vSpecular";
    case D3DTA_TEMP: return "temp";
    case D3DTA_CONSTANT: return "stageConstant[" + stage + "]";
    default: return "current";
    }
}

/// `channels` is ".rgb" or ".a".
std::string Expression(const ProgramKey::Operation& operation, const std::string& stage,
                       const char* channels)
{
    const std::string a = Argument(operation.first, stage) + channels;
    const std::string b = Argument(operation.second, stage) + channels;
    switch (operation.op) {
    case D3DTOP_SELECTARG2: return b;
    case D3DTOP_MODULATE: return a + " * " + b;
    case D3DTOP_MODULATE2X: return "min(" + a + " * " + b + " * 2.0, 1.0)";
    case D3DTOP_MODULATE4X: return "min(" + a + " * " + b + " * 4.0, 1.0)";
    case D3DTOP_ADD: return "min(" + a + " + " + b + ", 1.0)";
    case D3DTOP_SUBTRACT: return "max(" + a + " - " + b + ", 0.0)";
    case D3DTOP_BLENDCURRENTALPHA: return "mix(" + b + ", " + a + ", current.a)";
    default: return a;
    }
}

/// A texel that no operation reads costs nothing: the compiler drops it.
std::string BlendStages(const ProgramKey& key)
{
    std::string text = "vec4 blendStages()\n{\n"
                       "    vec4 current = vDiffuse;\n"
                       "    vec4 temp = vec4(0.0);\n"
                       "    vec4 texel;\n";
    for (std::size_t index = 0; index < key.stageCount; ++index) {
        const ProgramKey::Stage& stage = key.stages[index];
        const std::string number = std::to_string(index);
        text += "    texel = texture(stageTexture" + number + ", vTexCoord" + number + ");\n";
        text += stage.resultToTemp ? "    temp = vec4(" : "    current = vec4(";
        text += Expression(stage.colour, number, ".rgb") + ", ";
        text += Expression(stage.alpha, number, ".a") + ");\n";
    }
    if (key.specular)
        text += "    current.rgb = min(current.rgb + vSpecular.rgb, 1.0);\n";
    return text + "    return current;\n}\n";
}

/// The line numbers start anew, so that the compiler's complaints point into the effect's own text.
std::string EffectText(const EffectSource* effect, const std::string* body, const char* fallback)
{
    if (!body || body->empty())
        return fallback;
    return "#line 1 1\n" + effect->common + "\n#line 1 2\n" + *body + "\n";
}

} // namespace

ShaderText BuildShaders(const ProgramKey& key, const EffectSource* effect, const EffectPass* pass)
{
    const std::string common = "#version 330 core\n" + Switches(key) + std::string(glsl::kCommon);
    ShaderText text{common, common};

    text.vertex += Attributes(key) + StageTexCoords(key);
    text.vertex += glsl::kVertexLibrary;
    text.vertex += EffectText(effect, pass ? &pass->vertex : nullptr, "void vertex() {}\n");
    text.vertex += glsl::kVertexMain;

    text.pixel += glsl::kPixelLibrary;
    text.pixel += AlphaTest(key.alphaFunction) + BlendStages(key);
    text.pixel += EffectText(effect, pass ? &pass->pixel : nullptr,
                             "vec4 pixel() { return blendStages(); }\n");
    text.pixel += glsl::kPixelMain;
    return text;
}

} // namespace platform::gl
