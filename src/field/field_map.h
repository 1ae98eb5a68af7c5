#pragma once

#include "field/field_settings.h"
#include "field/model.h"

#include <span>

class CXFileExtend;
class D3DTexture;

/// Loads a model for the field renderer, and tells the renderer what that model needs. The
/// renderer's textures and what it has learnt last as long as any field map lives.
class CFieldMap : public std::enable_shared_from_this<CFieldMap> {
public:
    // Events of the pass callback. The others are the `MaterialBlend` values of the groups just
    // drawn, in this order: copy, step, alpha0, add0, multi, sub, alpha, alpha2, add, alpha3.
    static constexpr int kSceneBegins = 0x20;
    static constexpr int kFrameEnds = 15;

    /// Lets the scene draw its own things between the stages. `pass_mask` is 0 in the main pass,
    /// and else `MaterialFlags::reflect`, `under_water` or one of `shadows`. False ends the scene
    /// there.
    using PassCallback = std::function<bool(int event, std::uint32_t pass_mask)>;

    CFieldMap();
    CFieldMap(const CFieldMap&) = delete;
    CFieldMap& operator=(const CFieldMap&) = delete;
    ~CFieldMap();

    /// A new field map with the mesh and the material text beside it; null when it fails to load.
    static std::shared_ptr<CFieldMap> Create(std::u16string_view path, bool private_copy = false);

    /// The oldest field map whose model came from `path`, or null.
    static CFieldMap* FindByModelName(std::u16string_view path);
    /// Null when there is none.
    static CFieldMap* Oldest();

    /// Replaces `model`, and answers it; null after a failure.
    std::shared_ptr<CModel> LoadModelWithExtend(std::u16string_view path,
                                                const CXFileExtend* extension,
                                                const D3DXMATRIX* premultiply = nullptr,
                                                bool private_copy = false);

    static void AdvanceAll(double seconds) { CModel::AdvanceAll(seconds); }

    /// Draws a frame of all models under the device's camera, lights and fog. Null stands for the
    /// back buffer, for no background, for the whole destination and for the oldest field map,
    /// whose model is the ground that takes shadows. A ground built of pieces names the others in
    /// `more_ground`. Render states are left as the last stage had them.
    static void Render(const D3DTexture* destination, const FieldSettings* settings,
                       const RECT* viewport = nullptr, const CFieldMap* field = nullptr,
                       std::span<const std::shared_ptr<CFieldMap>> more_ground = {});

    /// Answers the callback that was set before.
    static PassCallback SetPassCallback(PassCallback callback);

    std::shared_ptr<CModel> model;
    std::u16string name; ///< For the owner.
};
