#include "support/field/field_frame.h"

#include "device/graphics/application.h"
#include "device/graphics/state_guards.h"
#include "field/field_map.h"

namespace support {

void render_field(const FieldSettings& settings)
{
    const pellmar::graphic::state_guard_3d_t states;
    const _FLDPERS& lens = settings.perspective;
    D3DApp::SetPerspective(lens.fieldOfView, lens.aspect, lens.nearZ, lens.farZ);
    settings.ApplyView();
    settings.ApplyLights();
    settings.ApplyAmbient();
    settings.ApplyFog();
    CFieldMap::Render(nullptr, &settings);
}

} // namespace support
