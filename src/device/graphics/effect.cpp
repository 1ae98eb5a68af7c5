#include "device/graphics/effect.h"

#include "corex/app_settings.h"
#include "corex/code_page.h"
#include "corex/files/game_path.h"
#include "corex/log.h"
#include "corex/text.h"
#include "device/graphics/application.h"
#include "device/graphics/live_list.h"
#include "device/graphics/report.h"

bool mesh_shaders_allowed = true;

namespace {

D3DEffect* current = nullptr;

const platform::EffectSource* SourceFor(std::u16string_view path)
{
    std::u16string_view stem = path_file_name(path);
    stem.remove_suffix(path_extension(path).size());
    return platform::FindEffectSource(wide_to_utf8(stem));
}

HRESULT Compile(std::unique_ptr<platform::Effect>& out, std::u16string_view path)
{
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    const platform::EffectSource* source = SourceFor(path);
    if (!device || !source)
        return device ? D3DERR_NOTFOUND : E_FAIL;

    auto effect = std::make_unique<platform::Effect>(*device, *source);
    std::string errors;
    const HRESULT result = effect->Validate(errors);
    if (SUCCEEDED(result))
        out = std::move(effect);
    else
        LogPrint(utf8_to_wide(errors));
    return result;
}

} // namespace

D3DEffect::D3DEffect()
{
    LiveList<D3DEffect>::Add(this);
}

D3DEffect::~D3DEffect()
{
    const std::lock_guard lock(GraphicsLock());
    EndLeftOpen();
    LiveList<D3DEffect>::Remove(this);
}

D3DEffect* D3DEffect::Current()
{
    return current;
}

void D3DEffect::ReleaseAll()
{
    const std::lock_guard lock(GraphicsLock());
    for (D3DEffect* living : LiveList<D3DEffect>::All()) {
        living->EndLeftOpen();
        living->effect.reset();
        living->path.clear();
    }
}

HRESULT D3DEffect::Load(std::u16string_view effectPath)
{
    EndLeftOpen();
    effect.reset();
    if (const HRESULT result = Compile(effect, effectPath); FAILED(result))
        return LogObjectFailure(effectPath, result, kMissingPath);
    path = effectPath;
    if (name.empty())
        name = path_file_name(path);
    return S_OK;
}

HRESULT D3DEffect::Begin()
{
    const std::lock_guard lock(GraphicsLock());
    if (!effect)
        return E_FAIL;
    if (current && current != this)
        current->EndLeftOpen();
    current = this;
    return S_OK;
}

HRESULT D3DEffect::End()
{
    const std::lock_guard lock(GraphicsLock());
    if (current == this)
        current = nullptr;
    if (!effect)
        return E_FAIL;
    effect->EndPass();
    return S_OK;
}

void D3DEffect::EndLeftOpen()
{
    if (current != this)
        return;
    debug_printf(u"%S: %s", "", name.empty() ? u"(no name)" : name);
    End();
}

HRESULT create_registered_resource(std::shared_ptr<D3DEffect>& out, std::u16string_view path)
{
    auto made = std::make_shared<D3DEffect>();
    const HRESULT result = made->Load(path);
    out = SUCCEEDED(result) ? std::move(made) : nullptr;
    return result;
}

std::shared_ptr<D3DEffect> find_registered_resource(std::u16string_view path)
{
    const std::lock_guard lock(GraphicsLock());
    for (D3DEffect* living : LiveList<D3DEffect>::All()) {
        if (living->effect && equals_ignoring_case(living->path, path))
            return living->weak_from_this().lock();
    }
    return nullptr;
}

bool CanUsePixelShader20()
{
    return AppSettings.ShaderEnable != 0 && mesh_shaders_allowed && D3DApp::GetDevice();
}

bool CanUseVertexShader20()
{
    return CanUsePixelShader20();
}
