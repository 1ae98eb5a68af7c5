#pragma once

/// The pieces of a puppet beside its body: the player of its animations, its round shadow, its
/// accessories, trails and face.

#include "device/graphics/render_node.h"
#include "device/graphics/vertices.h"
#include "puppet/definitions.h"
#include "puppet/implement.h"

#include <array>

class CModel;
class D3DObject;
class D3DTexture;
struct D3DMeshContainer;

namespace pellmar::core::ROUND_SHADOW {
class shadow_t;
}

namespace pellmar::puppet {

/// What lasts as long as one play of an animation.
struct implement_t::play_scope_t {
    std::vector<std::shared_ptr<int>> tokens; ///< Of shown accessories, by slot.
    std::weak_ptr<locus_t> locus;             ///< The trail begun last.
};

class implement_t::player_t {
public:
    player_t(const anime_inf_t& anime, bool one_shot, bool random_phase, bool restart,
             std::weak_ptr<passive_t> passive, double minimum);

    string_t name; ///< Of the animation.
    timeline_t parts;
    event_list_t events;
    double time = 0;
    double end = 0;
    bool random_phase = false;
    bool settled = false;
    bool one_shot = false;
    bool restart = false;
    std::weak_ptr<passive_t> passive;
    std::unique_ptr<play_scope_t> scope;
};

class implement_t::shadow_t {
public:
    using vertex_t = graphic::textured_vertex_t<graphic::l_vertex_t>;

    shadow_t(render::container_t& ground_nodes, const D3DXVECTOR3& offset,
             std::vector<std::unique_ptr<locater_t>> anchors, float density, float size);
    ~shadow_t();

    void set_alpha(int alpha);
    void update(const D3DXVECTOR3& point, float scale);

    const D3DXVECTOR3 offset;
    const float density;
    const float size;
    int copies() const { return copies_; }
    D3DCOLOR colour() const { return colour_; }
    const std::array<vertex_t, 4>& square() const { return square_; }
    const std::shared_ptr<core::ROUND_SHADOW::shadow_t>& batch() const { return batch_; }

private:
    void rebuild(const D3DXVECTOR3& point, float scale);

    std::shared_ptr<core::ROUND_SHADOW::shadow_t> batch_;
    std::vector<std::unique_ptr<locater_t>> anchors_;
    int alpha_ = 0;
    float alpha_factor_ = 1;
    D3DCOLOR colour_ = 0;
    int copies_ = 1;
    D3DXVECTOR3 last_point_;
    float last_scale_ = 0;
    bool has_offset_;
    std::int32_t revision_ = 1;
    std::array<vertex_t, 4> square_{};
};

class implement_t::accessory_t {
public:
    accessory_t(int slot, wstring_t model_name, bool private_copy,
                std::unique_ptr<locater_t> attach);
    ~accessory_t();

    void show(const D3DXVECTOR3& translation, const D3DXVECTOR3& rotation,
              const D3DXVECTOR3& scale, const std::shared_ptr<int>& token);
    void place();
    void render(int opacity);
    void animate(const string_t& motion, const string_t& next);

    const int slot;
    const wstring_t model_name;
    const bool private_copy;
    const std::unique_ptr<locater_t> attach;
    const std::shared_ptr<CModel>& model() const { return model_; }
    bool shown() const { return shown_; }
    bool has_transform() const { return transform_.has_value(); }

private:
    void stop();
    void on_motion_end();

    std::optional<D3DXMATRIX> transform_; ///< Translation x scale x rotation.
    std::shared_ptr<CModel> model_;
    string_t next_motion_;
    std::vector<std::weak_ptr<int>> tokens_;
    double last_opacity_ = -1;
    bool shown_ = false;
    bool placed_ = false;
};

class implement_t::locus_t final : public render::node_t {
public:
    using vertex_t = graphic::textured_vertex_t<graphic::l_vertex_t>;

    struct look_t {
        std::shared_ptr<D3DTexture> texture;
        int orientation = 0;
        float repeat = 1;
    };

    locus_t(std::array<std::unique_ptr<locater_t>, 2> ends,
            std::shared_ptr<const locus_param_t> parameters, look_t look);

    void sample(double seconds);
    /// False once it has faded and run its time.
    bool age(double seconds);
    void render_pass(const render::pass_t& pass) override;

    const locus_param_t& parameters() const { return *parameters_; }
    const look_t& look() const { return look_; }
    const std::vector<vertex_t>& strip() const { return strip_a_; }
    const std::vector<vertex_t>& white_strip() const { return strip_b_; }
    std::size_t first_live() const { return first_live_; }

private:
    struct sample_t {
        D3DXVECTOR3 direction;
        float length = 0;
        double shrink = 0;
        double fade = 0;
        double birth = 0;
    };

    std::array<std::unique_ptr<locater_t>, 2> ends_;
    std::shared_ptr<const locus_param_t> parameters_;
    look_t look_;
    double clock_ = 0;
    double duration_;
    std::vector<sample_t> samples_;
    std::vector<vertex_t> strip_a_;
    std::vector<vertex_t> strip_b_;
    std::size_t first_live_ = 0;
};

/// The texture of a trail by its name, whatever its letter case; shared while it is held.
std::shared_ptr<D3DTexture> locus_texture(std::u16string_view name);

/// Draws `count - 2` triangles of a strip.
void draw_locus_strip(const graphic::textured_vertex_t<graphic::l_vertex_t>* vertices,
                      std::size_t count);

class implement_t::face_t {
public:
    face_t(std::u16string_view folder, const face_table_t& table,
           std::shared_ptr<D3DObject> model, std::shared_ptr<const face_fallbacks_t> fallbacks);

    bool found() const { return model_ != nullptr; }
    void set_face(face_ex face);
    void refresh_face();
    /// 1 when a face was put on, 0 when it is on already, -1 when none could be.
    int select_face(face_id id);
    void advance(double seconds);
    bool running() const { return running_ != nullptr; }
    int current() const { return current_; }
    const std::shared_ptr<D3DTexture>& shown() const { return shown_; }
    void collect_face_textures(resource_list_t& list) const;

private:
    struct frame_t {
        double duration = 0;
        std::shared_ptr<D3DTexture> texture;
    };
    struct entry_t {
        std::shared_ptr<D3DTexture> still;
        std::vector<frame_t> frames; ///< Two or more for a face that runs.
    };

    void apply_texture(const std::shared_ptr<D3DTexture>& texture);

    std::u16string folder_;
    std::vector<entry_t> faces_;
    std::shared_ptr<D3DObject> model_;
    int material_ = -1;
    std::vector<D3DMeshContainer*> containers_;
    std::shared_ptr<D3DTexture> default_;
    std::shared_ptr<const face_fallbacks_t> fallbacks_;
    face_ex requested_{no_face, false};
    int current_ = -1;
    std::shared_ptr<D3DTexture> shown_;
    const entry_t* running_ = nullptr;
    std::size_t frame_ = 0;
    double countdown_ = 0;
};

/// The face textures of a run, loaded from "mesh\FOLDER\NAME", ".png" when the name has no
/// extension. Null for each that fails.
std::vector<std::shared_ptr<D3DTexture>> load_face_textures(const std::vector<wstring_t>& names,
                                                            std::u16string_view folder);

} // namespace pellmar::puppet
