#include "device/graphics/blend.h"

#include "device/graphics/application.h"

#include <algorithm>
#include <array>
#include <span>

namespace pellmar::graphic {

namespace {

using field_t = std::uint32_t blend_values_t::*;

struct render_field_t {
    field_t field;
    D3DRENDERSTATETYPE state;
};

struct stage_field_t {
    field_t field;
    std::uint32_t stage;
    D3DTEXTURESTAGESTATETYPE state;
};

constexpr render_field_t render_fields[] = {
    {&blend_values_t::blendOp, D3DRS_BLENDOP},
    {&blend_values_t::sourceBlend, D3DRS_SRCBLEND},
    {&blend_values_t::destinationBlend, D3DRS_DESTBLEND},
    {&blend_values_t::alphaBlendOp, D3DRS_BLENDOPALPHA},
    {&blend_values_t::alphaSourceBlend, D3DRS_SRCBLENDALPHA},
    {&blend_values_t::alphaDestinationBlend, D3DRS_DESTBLENDALPHA},
    {&blend_values_t::textureFactor, D3DRS_TEXTUREFACTOR},
};

constexpr stage_field_t stage_fields[] = {
    {&blend_values_t::stage1ResultArg, 1, D3DTSS_RESULTARG},
    {&blend_values_t::stage1ColorOp, 1, D3DTSS_COLOROP},
    {&blend_values_t::stage1ColorArg1, 1, D3DTSS_COLORARG1},
    {&blend_values_t::stage1ColorArg2, 1, D3DTSS_COLORARG2},
    {&blend_values_t::stage1AlphaOp, 1, D3DTSS_ALPHAOP},
    {&blend_values_t::stage1AlphaArg1, 1, D3DTSS_ALPHAARG1},
    {&blend_values_t::stage2ColorOp, 2, D3DTSS_COLOROP},
    {&blend_values_t::stage2AlphaOp, 2, D3DTSS_ALPHAOP},
};

std::shared_ptr<const raw_blend_t> make_raw_blend(int id, std::uint32_t source,
                                                  std::uint32_t destination,
                                                  std::uint32_t op = D3DBLENDOP_ADD)
{
    return std::make_shared<raw_blend_t>(raw_blend_t{source, destination, op, id});
}

std::span<const std::shared_ptr<const raw_blend_t>> presets()
{
    using namespace blend_id;
    static const std::array records{
        make_raw_blend(standard, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA),
        make_raw_blend(alpha, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA),
        make_raw_blend(add, D3DBLEND_SRCALPHA, D3DBLEND_ONE),
        make_raw_blend(subtract, D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR),
        make_raw_blend(invert, D3DBLEND_ZERO, D3DBLEND_INVDESTCOLOR),
        make_raw_blend(multiply, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR),
        make_raw_blend(reverse_subtract, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT),
    };
    return records;
}

std::span<const std::shared_ptr<const raw_blend_ex_t>> extended_presets()
{
    using namespace blend_id;
    static const std::array records{
        make_raw_blend_ex(standard, {}),
        make_raw_blend_ex(alpha, {}),
        make_raw_blend_ex(add, {.destinationBlend = D3DBLEND_ONE}),
        make_raw_blend_ex(subtract, {.separateAlpha = true,
                                     .blendOp = D3DBLENDOP_REVSUBTRACT,
                                     .destinationBlend = D3DBLEND_ONE,
                                     .alphaBlendOp = D3DBLENDOP_REVSUBTRACT,
                                     .alphaSourceBlend = D3DBLEND_ZERO,
                                     .alphaDestinationBlend = D3DBLEND_DESTALPHA}),
        make_raw_blend_ex(
            invert, {.sourceBlend = D3DBLEND_ZERO, .destinationBlend = D3DBLEND_INVDESTCOLOR}),
        // Stage 1 fades the colour towards white as its alpha falls, so that multiplying fades too.
        make_raw_blend_ex(multiply, {.separateAlpha = true,
                                     .sourceBlend = D3DBLEND_ZERO,
                                     .destinationBlend = D3DBLEND_SRCCOLOR,
                                     .alphaSourceBlend = D3DBLEND_INVSRCALPHA,
                                     .alphaDestinationBlend = D3DBLEND_ONE,
                                     .stage1ColorOp = D3DTOP_BLENDCURRENTALPHA,
                                     .stage1ColorArg1 = D3DTA_CURRENT,
                                     .stage1ColorArg2 = D3DTA_TFACTOR,
                                     .stage1AlphaOp = D3DTOP_SELECTARG1,
                                     .stage1AlphaArg1 = D3DTA_CURRENT}),
    };
    return records;
}

template <class Record>
const Record& by_id(std::span<const Record> records, int id)
{
    return records[id >= 0 && id < std::ssize(records) ? id : blend_id::standard];
}

/// The first preset from `alpha` on that `matches`, or null.
template <class Record, class Matches>
Record find_preset(std::span<const Record> records, Matches matches)
{
    const auto found = std::find_if(records.begin() + blend_id::alpha, records.end(), matches);
    return found == records.end() ? nullptr : *found;
}

} // namespace

const std::shared_ptr<const raw_blend_t>& raw_blend_t::preset(int id)
{
    return by_id(presets(), id);
}

HRESULT raw_blend_t::apply() const
{
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device)
        return E_FAIL;
    device->SetRenderState(D3DRS_SRCBLEND, sourceBlend);
    device->SetRenderState(D3DRS_DESTBLEND, destinationBlend);
    return device->SetRenderState(D3DRS_BLENDOP, blendOp);
}

bool current_blend(std::shared_ptr<const raw_blend_t>& holder)
{
    const blend_values_t now = blend_values_t::read();
    holder = find_preset(presets(), [&](const auto& preset) {
        return preset->sourceBlend == now.sourceBlend &&
               preset->destinationBlend == now.destinationBlend && preset->blendOp == now.blendOp;
    });
    if (!holder)
        holder =
            make_raw_blend(blend_id::custom, now.sourceBlend, now.destinationBlend, now.blendOp);
    return true;
}

const std::shared_ptr<const raw_blend_t>& default_raw_blend()
{
    return raw_blend_t::preset(blend_id::standard);
}

blend_values_t blend_values_t::read()
{
    blend_values_t values;
    const platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device)
        return values;
    values.separateAlpha = device->GetRenderState(D3DRS_SEPARATEALPHABLENDENABLE) != 0;
    for (const auto& [field, state] : render_fields)
        values.*field = device->GetRenderState(state);
    for (const auto& [field, stage, state] : stage_fields)
        values.*field = device->GetTextureStageState(stage, state);
    return values;
}

HRESULT blend_values_t::apply() const
{
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device)
        return E_FAIL;
    // The answer is that of the last write.
    HRESULT result = device->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, separateAlpha);
    for (const auto& [field, state] : render_fields)
        result = device->SetRenderState(state, this->*field);
    for (const auto& [field, stage, state] : stage_fields)
        result = device->SetTextureStageState(stage, state, this->*field);
    return result;
}

const std::shared_ptr<const raw_blend_ex_t>& raw_blend_ex_t::preset(int id)
{
    return by_id(extended_presets(), id);
}

bool raw_blend_ex_t::capture(std::shared_ptr<const raw_blend_ex_t>& holder)
{
    store(holder, read());
    return true;
}

void raw_blend_ex_t::store(std::shared_ptr<const raw_blend_ex_t>& holder,
                           const blend_values_t& values)
{
    auto preset =
        find_preset(extended_presets(), [&](const auto& record) { return values == *record; });
    holder = preset ? std::move(preset) : make_raw_blend_ex(blend_id::custom, values);
}

std::shared_ptr<const raw_blend_ex_t> make_raw_blend_ex(int id, const blend_values_t& values)
{
    return std::make_shared<raw_blend_ex_t>(raw_blend_ex_t{values, id});
}

} // namespace pellmar::graphic
