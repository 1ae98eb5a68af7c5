#include "platform/gfx/opengl/program.h"

#include "platform/gfx/opengl/shader_constants.h"
#include "platform/gfx/opengl/texture_units.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string_view>

namespace platform::gl {

namespace {

constexpr std::string_view kStageTexturePrefix = "stageTexture";
constexpr std::string_view kArraySuffix = "[0]";

/// The components of one element; 0 for a type that parameters cannot fill.
int ComponentCount(GLenum type)
{
    switch (type) {
    case GL_BOOL:
    case GL_INT:
    case GL_FLOAT: return 1;
    case GL_FLOAT_VEC2: return 2;
    case GL_FLOAT_VEC3: return 3;
    case GL_FLOAT_VEC4: return 4;
    case GL_FLOAT_MAT4: return 16;
    default: return 0;
    }
}

template <class Getter>
std::string InfoLog(GLuint object, Getter getLog)
{
    char text[4096];
    GLsizei length = 0;
    getLog(object, sizeof text, &length, text);
    return {text, static_cast<std::size_t>(length)};
}

SamplerStates SamplerOf(const EffectSource& source, const std::string& name,
                        const SamplerStates& fallback)
{
    const auto listed = std::ranges::find(source.samplers, name, &EffectSampler::name);
    if (listed == source.samplers.end())
        return fallback;
    SamplerStates states{};
    states[D3DSAMP_ADDRESSU] = states[D3DSAMP_ADDRESSV] = states[D3DSAMP_ADDRESSW] =
        listed->address;
    states[D3DSAMP_MINFILTER] = states[D3DSAMP_MAGFILTER] = listed->filter;
    states[D3DSAMP_MIPFILTER] = listed->filter;
    return states;
}

} // namespace

Program::Program(const ShaderText& text) : name_(glCreateProgram())
{
    Attach(GL_VERTEX_SHADER, text.vertex);
    Attach(GL_FRAGMENT_SHADER, text.pixel);
    if (!errors_.empty())
        return;

    glLinkProgram(name_);
    GLint status = GL_FALSE;
    glGetProgramiv(name_, GL_LINK_STATUS, &status);
    linked_ = status == GL_TRUE;
    if (!linked_) {
        errors_ = InfoLog(name_, glGetProgramInfoLog);
        return;
    }
    Use();
    BindConstantBlocks();
    CollectUniforms();
}

Program::~Program()
{
    glDeleteProgram(name_);
}

void Program::Use() const
{
    glUseProgram(name_);
}

void Program::Attach(unsigned stage, const std::string& text)
{
    const GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE)
        errors_ += InfoLog(shader, glGetShaderInfoLog);
    glAttachShader(name_, shader);
    glDeleteShader(shader);
}

void Program::BindConstantBlocks() const
{
    for (GLuint binding = 0; binding < std::size(kConstantBlockNames); ++binding) {
        const GLuint block = glGetUniformBlockIndex(name_, kConstantBlockNames[binding]);
        if (block != GL_INVALID_INDEX)
            glUniformBlockBinding(name_, block, binding);
    }
}

void Program::CollectUniforms()
{
    GLint count = 0;
    glGetProgramiv(name_, GL_ACTIVE_UNIFORMS, &count);
    unsigned nextUnit = kBlendStageCount;
    for (GLint index = 0; index < count; ++index) {
        char name[256];
        Uniform uniform;
        glGetActiveUniform(name_, index, sizeof name, nullptr, &uniform.arraySize, &uniform.type,
                           name);
        uniform.name = name;
        uniform.location = glGetUniformLocation(name_, name);
        if (uniform.location < 0)
            continue;
        if (uniform.name.starts_with(kStageTexturePrefix)) {
            glUniform1i(uniform.location, uniform.name.back() - '0');
            continue;
        }
        if (uniform.name.ends_with(kArraySuffix))
            uniform.name.resize(uniform.name.size() - kArraySuffix.size());

        const bool isSampler = uniform.type == GL_SAMPLER_2D || uniform.type == GL_SAMPLER_CUBE;
        if (isSampler && nextUnit < TextureUnits::kCount) {
            uniform.unit = nextUnit++;
            glUniform1i(uniform.location, uniform.unit);
        }
        uniform.value.resize(ComponentCount(uniform.type) * uniform.arraySize);
        uniforms_.push_back(std::move(uniform));
    }
}

void Program::LoadParameters(const Effect& effect, const DeviceState& state, TextureUnits& units)
{
    static const Effect::Parameter unset;
    for (Uniform& uniform : uniforms_) {
        const Effect::Parameter* found = effect.FindParameter(uniform.name);
        const Effect::Parameter& parameter = found ? *found : unset;
        if (uniform.unit >= 0) {
            units.Bind(uniform.unit, parameter.texture.get(),
                       SamplerOf(effect.source(), uniform.name, state.samplers[0]));
            continue;
        }
        bool changed = false;
        for (std::size_t i = 0; i < uniform.value.size(); ++i) {
            const float number = i < parameter.numbers.size() ? parameter.numbers[i] : 0.0f;
            changed = std::exchange(uniform.value[i], number) != number || changed;
        }
        if (changed)
            Upload(uniform);
    }
}

void Program::Upload(const Uniform& uniform)
{
    const float* value = uniform.value.data();
    switch (uniform.type) {
    case GL_FLOAT_VEC2: return glUniform2fv(uniform.location, uniform.arraySize, value);
    case GL_FLOAT_VEC3: return glUniform3fv(uniform.location, uniform.arraySize, value);
    case GL_FLOAT_VEC4: return glUniform4fv(uniform.location, uniform.arraySize, value);
    case GL_FLOAT_MAT4:
        return glUniformMatrix4fv(uniform.location, uniform.arraySize, GL_FALSE, value);
    case GL_INT: {
        const std::vector<GLint> integers(uniform.value.begin(), uniform.value.end());
        return glUniform1iv(uniform.location, uniform.arraySize, integers.data());
    }
    default: return glUniform1fv(uniform.location, uniform.arraySize, value);
    }
}

} // namespace platform::gl
