#pragma once

#include "device/model/animation_events.h"
#include "device/model/frame.h"

#include <functional>
#include <map>

namespace platform {
class AnimationController;
}

/// A model from an X file: its frames and meshes, its place in the world and its animation.
/// Always owned by a std::shared_ptr; main thread only.
class D3DObject : public std::enable_shared_from_this<D3DObject> {
public:
    /// An animation index: none, or in `GetAnimationPeriod` the current one.
    static constexpr int no_animation = -1;

    /// Hears of the events that play no sound, and with null of the end of every pass. It may start
    /// another animation, replace itself or let go of the model.
    using EventCallback =
        std::function<void(D3DObject&, const std::string& set, const AnimationEvent*)>;

    /// Answers whether to go on.
    using ContainerVisitor = std::function<bool(D3DObjectFrame&, D3DMeshContainer&)>;

    /// An empty model.
    D3DObject();
    D3DObject(const D3DObject&) = delete;
    D3DObject& operator=(const D3DObject&) = delete;
    ~D3DObject();

    /// Loads a new model, ready to animate. A failure is logged and leaves `out` null.
    static HRESULT Create(std::shared_ptr<D3DObject>& out, std::u16string_view path);

    /// Ends the skinning workers and empties every model that is still held, when the device goes.
    static void ShutdownAll();

    /// Fills an empty model, and names it after the file unless it has a name.
    HRESULT LoadFromFile(std::u16string_view path);

    /// A model with the same name that moves and fades by itself. It shares the textures and the
    /// animation data, and stands still until an animation is set. It hears of its events only
    /// once its new owner gives it a callback: the source's is bound to the source's owner.
    std::shared_ptr<D3DObject> Duplicate() const;

    const std::u16string& path() const { return path_; }
    const std::u16string& name() const { return name_; }
    /// `find_cached_d3dobject` finds the model by this name; by an empty one, not at all.
    void SetName(std::u16string_view name);

    D3DObjectFrame& root() const { return *root_; }

    /// Visits the meshes in drawing order; true when the visitor never stopped the walk.
    bool ForEachMeshContainer(const ContainerVisitor& visit) const;

    // Placement. The world matrix is the base matrix, then the scale, the rotations about y, x and
    // z, and the translation. A change shows after the next `Update`.

    void SetTranslation(const D3DXVECTOR3& translation) { place(translation_, translation); }
    void SetScale(const D3DXVECTOR3& scale) { place(scale_, scale); }
    /// Radians about each axis.
    void SetRotation(const D3DXVECTOR3& rotation) { place(rotation_, rotation); }
    /// Gives the world matrix outright, until one of the three above is set again.
    void SetWorldMatrix(const D3DXMATRIX& world);
    const D3DXMATRIX& world_matrix() const { return world_; }

    /// Advances the animation and brings the matrices up to date.
    void Update(double seconds);
    /// The first half of `Update`: poses the frames and fires the events.
    void AdvanceAnimation(double seconds);
    /// The second half: makes the world matrix and the combined matrices, where they are stale.
    void UpdateFrames();

    /// Has a mesh of this model skinned: by the workers inside a `SkinningBatch`, else at once.
    HRESULT QueueLoad(D3DMeshContainer& container);

    /// Draws with the fixed pipeline, under the caller's states, lights and camera.
    HRESULT Render();

    // Animation

    /// Null when the file has no animation.
    platform::AnimationController* controller() const { return controller_.get(); }

    /// The first set of that name, ignoring case, or `no_animation`.
    int GetAnimationIndex(std::string_view set) const;
    /// In seconds; -1 when there is no such set.
    double GetAnimationPeriod(int index = no_animation) const;
    int current_animation() const { return current_animation_; }

    /// Starts a set from its beginning, fading over from the pose before. A failure is logged.
    HRESULT SetAnimation(double fade_seconds, int index);
    HRESULT SetAnimation(double fade_seconds, std::string_view set);
    HRESULT SetAnimation(int index, double fade_seconds) = delete;

    /// Stops in the present pose.
    HRESULT ResetAnimation();

    /// Keeps the events of a set, loading their sounds, unless it has some already.
    void RegisterEvents(const std::string& set, AnimationEventBlock block);
    /// Makes the registered events, and the end of every set, fire.
    HRESULT AssignEvent();

    /// From the file's transform template.
    D3DXMATRIX base_matrix;

    /// Seconds since the current animation was started.
    double animation_time = 0;

    /// Whether animations keep their last pose. It counts only for a model without event blocks.
    bool hold_at_end = false;

    /// The owner's; not duplicated.
    EventCallback event_callback;

    /// The owner's record, and its notice just before the model goes. Neither is duplicated.
    std::shared_ptr<void> extension;
    std::function<void(D3DObject&)> destroy_callback;

private:
    void place(D3DXVECTOR3& field, const D3DXVECTOR3& value);
    HRESULT load(std::u16string_view path);
    void unload();
    void copy_animation(const D3DObject& source);

    HRESULT start_animation(double fade_seconds, int index);
    void OnAnimationEvent(int track, int event_index);
    void hold_last_pose();

    std::u16string path_;
    std::u16string name_;
    std::unique_ptr<D3DObjectFrame> root_;

    D3DXVECTOR3 translation_;
    D3DXVECTOR3 scale_{1, 1, 1};
    D3DXVECTOR3 rotation_;
    D3DXMATRIX world_;
    bool world_stale_ = false;
    bool pose_stale_ = true;
    bool frames_stale_ = true;

    std::unique_ptr<platform::AnimationController> controller_;
    std::map<std::string, AnimationEventBlock> events_;
    int current_track_ = 0;
    bool track_active_ =
        false; ///< Only the current track fires events, and only while this is set.
    int current_animation_ = no_animation;
    double current_period_ = 0;
};

/// The living model that has had this name longest, ignoring case, or null.
std::shared_ptr<D3DObject> find_cached_d3dobject(std::u16string_view name);

/// Fades every mesh of a model; see `D3DMeshContainer::SetAlpha`.
void ApplyMeshAlpha(D3DObject& object, int alpha);

/// The meshes that have a material of some name.
struct MeshesWithMaterial {
    int material = -1; ///< Its index in the last of them.
    std::vector<D3DMeshContainer*> containers;
};

/// Looks for a material's name, ignoring case.
MeshesWithMaterial CollectMeshesByMaterialName(const D3DObject& object, std::string_view name);

/// Scale, then the rotations about y, x and z, then translation: how models are placed.
D3DXMATRIX placement_matrix(const D3DXVECTOR3& scale, const D3DXVECTOR3& rotation,
                            const D3DXVECTOR3& translation);
