#pragma once

// The pictures of a scene: named layers drawn by priority, each a colour, a picture, a standing
// character or a sprite, with its own animator. Positions are pixels of the 1280 x 720 design
// screen; the engine maps them onto the view.

#include "device/graphics/image_cache.h"
#include "platform/basic_types.h"
#include "platform/gfx/rect_f.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CSprite;
class D3DEffect;
class D3DTexture;

enum class LayerKind : std::int32_t { picture = 0, stand = 1, live2d = 2 };

/// One step of a layer animation (`_setanime`): show a page, wait, or name layers.
struct LayerStep {
    enum Kind : std::int32_t { page = 0, wait = 1, names = 2 };
    Kind kind = page;
    double duration = 0;
    std::int32_t pageNumber = 0;
    double minWait = 0;
    double maxWait = 0;
    std::vector<std::string> nameList;
};

/// Compiles the animation notation of `_setanime` ("s100p0,1-4w500-1500a[x,y]") into steps.
std::vector<LayerStep> ParseLayerAnimation(std::string_view script);

/// What the layer animator changes over time. The numbers are those of `_effect`.
namespace layer_effect {
enum : std::int32_t {
    frame = 0,         ///< Jump to a page of the layer animation, at once.
    move = 1,          ///< To (x, y); from a script, measured from the window's corner.
    move_screen = 2,   ///< To (x, y) on the design screen, the letterbox's offsets included.
    move_by = 3,       ///< By (x, y).
    alpha = 4,         ///< To an opacity of 0 to 255.
    scale = 5,         ///< To a horizontal and vertical factor.
    rotate = 6,        ///< To an angle in degrees.
    wait = 7,          ///< Nothing but its time: later effects wait for it.
    shake = 8,         ///< By up to (x, y) pixels, dying away over its time.
    pattern = 9,       ///< A sprite's pattern and flags.
    remove = 10,       ///< Removes the layer when its time has passed.
    sprite_anime = 11, ///< Plays a sprite animation; the number says whether it loops.
    layer_anime = 12,  ///< Plays a layer animation.
    priority = 13,     ///< Sets the drawing priority.
    pivot = 14,        ///< Sets the centre of scaling and turning, as fractions of the layer.
    sound = 15,        ///< Plays a sound effect at a volume.
    colour = 16,       ///< Tints to an ARGB colour.
    picture = 17,      ///< Shows another picture in the layer.
    remove_named = 18, ///< Removes another layer.
    count = 19,
};
}

/// A request for the layer animator. The effects of a layer run one after the other; a timed one
/// (`kTimed`) eases from the present value to its own over its duration, an untimed one takes its
/// value at once and then holds the later ones back for its duration.
struct LayerEffectRequest {
    static constexpr std::uint32_t kQueued = 1;
    static constexpr std::uint32_t kTimed = 2;

    std::uint32_t flags = kQueued;
    std::int32_t kind = 0;
    double first = 0;
    double second = 0;
    D3DCOLOR colour = 0;
    std::u16string target; ///< The layer that it changes.
    std::u16string name;   ///< The picture, animation, sound or layer that it names.
    double duration = 0;
    std::int32_t easing = 0; ///< 0 even, 1 ease in, 2 ease out, 3 both.

    // Kept by the animator.
    double elapsed = 0;
    bool started = false;
    double from[4] = {};
};

/// A patch waiting in the layer's texture (`_preload_animepage`).
struct AnimationPage {
    POINT at{};
    ImageData data;
    SIZE size{};
};

struct TouchArea {
    std::string label;
    RECTF area;
};

/// A layer of the scene.
class CLayer {
public:
    CLayer();
    ~CLayer();

    std::u16string name;
    LayerKind kind = LayerKind::picture;
    std::int32_t priority = 0;
    bool thumbnail = true;    ///< Drawn into save thumbnails.
    std::uint64_t serial = 0; ///< Keeps equal priorities in the order of creation.

    // What it shows: a colour, a picture, or a sprite.
    D3DCOLOR fill = 0;
    bool isColour = false;
    std::shared_ptr<D3DTexture> texture;
    std::shared_ptr<D3DTexture> source; ///< The loaded picture behind a working texture.
    bool redraw = false;
    bool opaque = false; ///< Its picture has no see-through pixel: it is drawn without blending.
    std::unique_ptr<CSprite> sprite;
    std::u16string picturePath;

    // Where: the design-screen rectangle before effects, and what the animator changes.
    D3DXVECTOR2 position;
    D3DXVECTOR2 size;
    D3DXVECTOR2 scale{1, 1}; ///< As created.
    D3DXVECTOR2 zoom{1, 1};  ///< Effect kind 5.
    D3DXVECTOR2 pivot{0.5f, 0.5f};
    D3DXVECTOR2 offset; ///< Moves and shakes.
    float alpha = 255;
    float rotation = 0; ///< Degrees.
    D3DCOLOR tint = 0xFFFFFFFF;
    bool removeMe = false;
    /// The layer that this one replaced, shown beneath it until its transition has run.
    std::unique_ptr<CLayer> outgoing;
    bool settled = false; ///< It has been advanced once.

    // The rule transition (`_trans`): the layer appears where the rule picture is darker than the
    // progress.
    struct Transition {
        std::shared_ptr<D3DEffect> effect;
        std::shared_ptr<D3DTexture> rule;
        double duration = 0;
        double elapsed = 0;
        bool running() const { return effect && rule && duration > 0 && elapsed < duration; }
        float progress() const;
    } transition;

    // Layer animations.
    std::map<std::string, std::vector<LayerStep>> animations;
    std::string animationName;
    std::vector<LayerStep> playing;
    int step = -1;
    double stepTime = 0;
    std::vector<AnimationPage> pages;

    std::deque<LayerEffectRequest> effects;
    std::vector<TouchArea> touches;
    std::vector<std::pair<std::string, double>> freeList;

    /// Whether effects are queued or running.
    bool busy() const { return !effects.empty(); }
    /// The drawn rectangle on the design screen, effects included, rotation aside.
    RECTF bounds() const;
    /// Copies a picture file into the texture at (x, y).
    bool Patch(std::u16string_view path, POINT at);
    /// Copies a preloaded page into the texture.
    bool ApplyPage(int index);
};

/// The layers of the scene, kept in the order of drawing: by priority, then by age.
class AdvLayerList {
public:
    std::vector<std::unique_ptr<CLayer>> entries;
    std::u16string currentName; ///< What an empty layer argument stands for.
    D3DCOLOR background = 0xFF000000;

    /// The layer of that whole name, ignoring case; an empty name is the current layer.
    CLayer* Find(std::u16string_view name) const;
    /// The first layer whose name begins with `prefix`, ignoring case.
    CLayer* FindPrefix(std::u16string_view prefix) const;
    /// Adds a layer in its place by priority.
    CLayer& Add(std::unique_ptr<CLayer> layer);
    /// Null removes every layer; "*NAME" all but NAME; NAME that one.
    void Remove(const char16_t* name);
    /// Takes a layer out, for replacing it.
    std::unique_ptr<CLayer> Take(std::u16string_view name);
    /// After priorities changed.
    void Sort();
    void Clear();
};

extern AdvLayerList AdvLayers;

/// Resolves a picture argument: "..\PATH" is PATH under "bmp", any other name lies in "visual".
std::u16string AdvPicturePath(std::u16string_view picture);

/// Makes a layer of one colour, `width` by `height` design pixels, replacing any of that name.
CLayer* CreateColorLayer(std::u16string_view name, D3DCOLOR colour, int priority, int width,
                         int height);
/// Makes a picture layer; "#NAME" shares the picture of that layer. With `working`, the layer
/// gets a texture of its own that patches may change. Null when the picture cannot be loaded;
/// a layer of that name is gone all the same.
/// Layer names are the same when they differ only in the case of their letters.
bool SameLayerName(std::u16string_view a, std::u16string_view b);
CLayer* CreatePictureLayer(LayerKind kind, std::u16string_view name, std::u16string_view picture,
                           int priority, float scaleX, float scaleY, bool working);
/// Makes a sprite layer of "sprite\FILE.spr". Null when the file cannot be loaded.
CLayer* CreateSpriteLayer(std::u16string_view name, std::u16string_view file);
/// Replaces the layer of that name (null: "BG") by one that holds the drawing area as it was last
/// drawn, or with a `source` the picture of that layer; `scale` times its size and centred on the
/// design screen. Null, leaving the layers as they were, without a picture.
CLayer* CaptureScreenLayer(const char16_t* name, const char16_t* source, float scale, int priority);
/// `RemoveLayers` of the engine: null, "*NAME" or NAME, as `AdvLayerList::Remove`.
void RemoveLayers(const char16_t* name);

/// Advances every layer's effects, animations, sprite and transition.
void AdvanceLayers(double seconds);
/// Draws the background colour and every layer, with `opacity` (0 to 1) over all; without
/// `thumbnail`, the layers that are kept out of save thumbnails are left out.
void DrawLayers(float opacity = 1.0f, bool thumbnailOnly = false);
/// Appends an effect to its layer's queue; kind 0 and untimed kinds apply at once.
void QueueLayerEffect(LayerEffectRequest request);
/// Registers the "transition" shader effect. Idempotent.
void RegisterTransitionEffect();

/// Screen pixels to a design pixel.
float ScreenScale();
/// A design-screen point or rectangle on the screen.
D3DXVECTOR2 DesignToScreen(D3DXVECTOR2 point);
/// Puts a sprite layer's sprite where the screen shows it, as drawing does.
void PlaceLayerSprite(const CLayer& layer);
RECTF DesignToScreen(const RECTF& rect);
/// Moves what `DesignToScreen` answers by `-shift` while it lives: for drawing into a picture.
class ScopedDrawShift {
public:
    explicit ScopedDrawShift(D3DXVECTOR2 shift);
    ScopedDrawShift(const ScopedDrawShift&) = delete;
    ScopedDrawShift& operator=(const ScopedDrawShift&) = delete;
    ~ScopedDrawShift();

private:
    D3DXVECTOR2 saved_;
};

/// The view's top left corner on the screen: its letterbox offsets.
D3DXVECTOR2 ScreenOffset();
std::shared_ptr<D3DEffect> LoadTransitionEffect();
/// Draws one layer alone, under the caller's states.
void DrawLayer(const CLayer& layer, float opacity);
/// The faces of the message windows, which the windows draw over themselves.
bool IsWindowLayer(const CLayer& layer);
