#include "platform/gfx/effect.h"

#include "platform/gfx/device.h"
#include "platform/gfx/opengl/renderer.h"

#include <strings.h>

#include <algorithm>

namespace platform {

namespace {

std::vector<const EffectSource*>& KnownSources()
{
    static std::vector<const EffectSource*> sources;
    return sources;
}

/// States under which every input exists and all of the shared shader text is compiled.
gl::ProgramKey ValidationKey()
{
    gl::ProgramKey key;
    key.attributes = 0xFF;
    key.lighting = true;
    key.specular = true;
    key.lightCount = kMaxActiveLights;
    return key;
}

} // namespace

void RegisterEffectSource(const EffectSource& source)
{
    if (!FindEffectSource(source.name))
        KnownSources().push_back(&source);
}

const EffectSource* FindEffectSource(std::string_view name)
{
    for (const EffectSource* source : KnownSources()) {
        if (strcasecmp(source->name.c_str(), std::string(name).c_str()) == 0)
            return source;
    }
    return nullptr;
}

Effect::Effect(GraphicsDevice& device, const EffectSource& source)
    : device_(device), source_(source),
      technique_(source.techniques.empty() ? nullptr : &source.techniques.front())
{
}

Effect::~Effect()
{
    EndPass();
}

HRESULT Effect::Validate(std::string& errors)
{
    for (const EffectTechnique& technique : source_.techniques) {
        for (const EffectPass& pass : technique.passes) {
            const auto& program = device_.renderer_->ProgramFor(ValidationKey(), &source_, &pass);
            if (program.linked())
                continue;
            errors = source_.name + ", " + technique.name + ": " + program.errors();
            return E_FAIL;
        }
    }
    return S_OK;
}

bool Effect::HasTechnique(std::string_view name) const
{
    return FindTechnique(name) != nullptr;
}

HRESULT Effect::SetTechnique(std::string_view name)
{
    const EffectTechnique* technique = FindTechnique(name);
    if (!technique || pass_)
        return D3DERR_INVALIDCALL;
    technique_ = technique;
    return S_OK;
}

HRESULT Effect::BeginPass(std::uint32_t index)
{
    if (!technique_ || index >= technique_->passes.size())
        return D3DERR_INVALIDCALL;
    pass_ = &technique_->passes[index];
    device_.SetEffect(this);
    return S_OK;
}

HRESULT Effect::EndPass()
{
    if (!pass_)
        return D3DERR_INVALIDCALL;
    pass_ = nullptr;
    if (device_.GetEffect() == this)
        device_.SetEffect(nullptr);
    return S_OK;
}

void Effect::SetBool(std::string_view name, bool value)
{
    SetFloat(name, value ? 1.0f : 0.0f);
}

void Effect::SetFloat(std::string_view name, float value)
{
    SetFloats(name, {&value, 1});
}

void Effect::SetVector(std::string_view name, const D3DXVECTOR4& value)
{
    const float components[] = {value.x, value.y, value.z, value.w};
    SetFloats(name, components);
}

void Effect::SetMatrix(std::string_view name, const D3DXMATRIX& value)
{
    SetFloats(name, {value.data(), sizeof value / sizeof(float)});
}

void Effect::SetFloats(std::string_view name, std::span<const float> values)
{
    ParameterNamed(name).numbers.assign(values.begin(), values.end());
}

void Effect::SetTexture(std::string_view name, std::shared_ptr<Texture> texture)
{
    ParameterNamed(name).texture = std::move(texture);
}

const Effect::Parameter* Effect::FindParameter(std::string_view name) const
{
    const auto found = parameters_.find(name);
    return found == parameters_.end() ? nullptr : &found->second;
}

const EffectTechnique* Effect::FindTechnique(std::string_view name) const
{
    const auto found = std::ranges::find(source_.techniques, name, &EffectTechnique::name);
    return found == source_.techniques.end() ? nullptr : &*found;
}

Effect::Parameter& Effect::ParameterNamed(std::string_view name)
{
    const auto found = parameters_.find(name);
    return found != parameters_.end() ? found->second : parameters_[std::string(name)];
}

} // namespace platform
