#pragma once

#include "field/material.h"
#include "platform/basic_types.h"
#include "platform/math/matrix.h"
#include "platform/mesh/bounds.h"

#include <array>
#include <functional>
#include <list>
#include <memory>
#include <string_view>
#include <vector>

class D3DObject;
struct ModelExtension;
struct ModelLoadContext;

/// One placed instance of a mesh file. Every living model is on one list, and the field renderer
/// draws them all together, group by group. Models of one file share its meshes where they can.
/// Always owned by a std::shared_ptr.
class CModel : public std::enable_shared_from_this<CModel> {
public:
    /// For the draws: every layer of the group, lowest first.
    static constexpr int kAllLayers = 0x7FFFFFFF;

    /// Which subsets a draw is about.
    struct Selection {
        MaterialBlend group;
        std::uint32_t mask; ///< Those that have one of these `MaterialFlags`.
        int layer = kAllLayers;
        std::uint32_t required = 0; ///< And all of these.
        std::uint32_t without = 0;  ///< And none of these.
    };

    enum class DrawPhase { after, before };
    /// Called around the model's part of each draw. Answering true beforehand skips that part.
    using DrawHook = std::function<bool(CModel&, DrawPhase, const Selection&)>;

    CModel();
    CModel(const CModel&) = delete;
    CModel& operator=(const CModel&) = delete;
    ~CModel();

    /// Files are told apart by their names alone, whatever their folders. `premultiply` goes into
    /// the base matrix. With `private_copy` the meshes can be faded or changed by themselves.
    HRESULT Load(std::u16string_view path, ModelLoadContext& context,
                 const D3DXMATRIX* premultiply = nullptr, bool private_copy = false);

    /// Null until a load succeeds.
    const std::shared_ptr<D3DObject>& object() const { return object_; }
    ModelExtension* extension() const;

    void SetWorldMatrix(const D3DXMATRIX& world);
    const D3DXMATRIX& world_matrix() const { return world_; }
    /// Gives the object this model's placement; a shared one may have had another's since.
    void Pose() const;

    /// Moves the clock and the skeleton, skins the meshes and fades what hides the focus.
    void Advance(double seconds);

    /// Whether the bounding sphere, moved by `offset`, can be on the screen.
    bool IsVisible(const D3DXVECTOR3& offset = {}) const;

    /// Draws under the device's present states.
    HRESULT Draw(const Selection& selection);
    /// Draws every model that is `drawn`: in the order of the list, or farthest subset first.
    static HRESULT DrawAll(const Selection& selection);
    static HRESULT DrawSorted(const Selection& selection);

    /// Moves the global clock and advances every model that is `advanced`.
    static void AdvanceAll(double seconds);

    /// The highest layer that any model has in a group; -1 when the group is empty.
    static int HighestLayer(MaterialBlend group);
    /// To be called when a subset has changed its group.
    static void RecomputeLayers();

    /// Visits every model, oldest first. The visitor may make and drop models.
    static void ForEach(const std::function<void(CModel&)>& visit);

    D3DXMATRIX base_matrix; ///< Applied before the world matrix.
    /// The model is drawn once at each of these offsets in the world, which is far cheaper than as
    /// many models.
    std::vector<D3DXVECTOR3> copies{{}};
    double time = 0;
    double speed = 1; ///< Of `time`, and so of the materials; the skeleton keeps its own pace.
    bool drawn = true;
    bool advanced = true;
    bool follows_global_clock = false;
    bool mirrored = false; ///< The world matrix turns it inside out, so culling is swapped.
    DrawHook draw_hook;

    /// The offsets among `copies` whose bounding spheres can be on the screen.
    const std::vector<D3DXVECTOR3>& VisibleCopies() const;

private:
    /// What a camera saw of the copies when it last looked: a frame draws a model once for each
    /// group, layer and pass, and a floor's pieces have thousands of copies. Two cameras are
    /// remembered, the scene's and its mirror's, for they often stand still for many frames.
    struct SeenCopies {
        /// The camera, the screen and the model's sphere that were tested.
        std::array<float, 46> look{};
        std::vector<D3DXVECTOR3> copies; ///< `copies` as they were.
        std::vector<D3DXVECTOR3> visible; ///< Those of them that can be on the screen.
        bool known = false;
    };

    mutable std::array<SeenCopies, 2> seen_;
    mutable std::size_t last_seen_ = 0; ///< The one of `seen_` that was looked at last.
    std::shared_ptr<D3DObject> object_;
    /// The loaded file that a copy was made from, kept as it was read so that later copies start
    /// from it and not from whatever this model or another has changed on its own copy.
    std::shared_ptr<D3DObject> source_;
    D3DXMATRIX world_;
    std::list<CModel*>::iterator entry_;
};

/// A rough box of a model as it stands: of each mesh's own box only the two extreme corners are
/// carried into the world.
platform::BoundingBox ComputeBoundingBoxMesh(const CModel& model);
