#include "effect/catalogue/catalogue.h"

#include "corex/log.h"
#include "effect/effect_system.h"
#include "effect/catalogue/row.h"

#include <array>

namespace efEffect {

#define FAMILY(name) Rows name##_rows();
#include "effect/catalogue/families.def"
#undef FAMILY

namespace {

/// The row of each number, or null.
using Dispatch = std::array<const Row*, last_effect_number + 1>;

Dispatch make_dispatch()
{
    Dispatch dispatch{};
    for (const Family& family : all_families()) {
        for (const Row& row : family.rows()) {
            for (const int number : row.numbers.list) {
                if (number == 0)
                    continue;
                if (number < 1 || number > last_effect_number) {
                    debug_printf_narrow("CreateEffect: family %s names effect %d.", family.name,
                                        number);
                } else if (dispatch[number]) {
                    debug_printf_narrow("CreateEffect: effect %d has a second row in %s.", number,
                                        family.name);
                } else {
                    dispatch[number] = &row;
                }
            }
        }
    }
    return dispatch;
}

} // namespace

std::span<const Family> all_families()
{
    static constexpr Family families[] = {
#define FAMILY(name) {#name, name##_rows},
#include "effect/catalogue/families.def"
#undef FAMILY
    };
    return families;
}

const Row* find_row(int effectId)
{
    static const Dispatch dispatch = make_dispatch();
    const auto index = static_cast<unsigned>(effectId);
    return index <= static_cast<unsigned>(last_effect_number) ? dispatch[index] : nullptr;
}

} // namespace efEffect

CEffect* CreateEffect(const EffectRequest& request)
{
    // An unknown number builds nothing.
    const efEffect::Row* row = efEffect::find_row(request.effectId);
    return row ? row->build(request) : nullptr;
}

CEffect* CreateEffectScaled(int effectId, const D3DXVECTOR3& position, float scale,
                            const D3DXVECTOR3& target)
{
    EffectRequest request;
    request.effectId = effectId;
    request.position = position;
    request.target = target;
    request.scale = scale;
    return CreateEffect(request);
}

CEffect* CreateEffectAt(int effectId, const D3DXVECTOR3& position)
{
    return CreateEffectScaled(effectId, position, 1);
}

EffectRequest ExampleEffectRequest(int effectId)
{
    const efEffect::Row* row = efEffect::find_row(effectId);
    const efEffect::Example example = row ? row->example : efEffect::Example{};
    EffectRequest request;
    request.effectId = effectId;
    request.position = {0, example.height, 0};
    request.target = {example.view * 0.5f, example.from_height, 0};
    request.rotation = {example.angle, 0, 0};
    request.scale = example.scale;
    request.variant = example.variant;
    request.param1 = example.param1;
    request.param2 = example.param2;
    return request;
}
