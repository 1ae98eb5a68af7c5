#pragma once

#include "platform/gfx/types.h"
#include "platform/math/matrix.h"
#include "scene/object.h"

#include <memory>
#include <string_view>
#include <vector>

class CFieldMap;
class D3DTexture;

namespace ostrand {

/// The 3D field of a script-driven scene: its maps, the settings it loads into
/// `CurrentFieldSettings`, and the drawing of the whole scene, objects and effects included.
class CFieldObj : public CObject {
public:
    CFieldObj();
    ~CFieldObj() override;

    /// Reads NAME_env.txt beside the field file; false, with the defaults, when it fails.
    static bool LoadSettings(std::u16string_view field_path);

    void Release() override;
    /// Replaces the maps by the field file with its material text.
    bool Load(std::u16string_view path) override;
    /// Another piece of the field, placed by `world`; null when it does not load.
    std::shared_ptr<CFieldMap> AddMap(std::u16string_view path, const D3DXMATRIX& world);
    void Update(double seconds) override;

    /// Lets a kind of field draw its own things at a stage; false draws nothing else there.
    virtual bool OnRenderPass(int /*event*/, std::uint32_t /*pass_mask*/) { return true; }
    /// Draws the scene into `rect` of the back buffer, or of `destination`.
    void Render(const RECT* rect, const D3DTexture* destination);
    /// Whether Render draws, clearing and filling the whole of its rectangle itself.
    bool Renders() const;

    std::size_t map_count() const { return maps.size(); }

    float shake = 0; ///< The camera's shake, handed to the settings every update.

private:
    bool on_pass(int event, std::uint32_t pass_mask);
    void draw_bodies();

    std::vector<std::shared_ptr<CFieldMap>> maps;
};

/// The field of the effect test scene, which draws nothing of its own.
class CEffFieldObj final : public CFieldObj {
public:
    bool OnRenderPass(int /*event*/, std::uint32_t /*pass_mask*/) override { return true; }
};

} // namespace ostrand
