#pragma once

#include "puppet/parts/holder.h"

#include <deque>
#include <limits>

class CModel;
class D3DObject;

namespace pellmar::puppet {

/// A model of an X file, with its animation sets as motions, which it blends into one another, and
/// a facing that it turns towards.
class model_t final : public holder_t {
public:
    /// A `large` model turns twice as fast.
    model_t(std::shared_ptr<CModel> model, bool large);
    ~model_t() override;

    void collect_image(resource_list_t& list) const override;
    std::unique_ptr<locater_t> locater(std::weak_ptr<const void> owner,
                                       const string_t& frame) const override;
    void snap_facing() override { current_facing_ = std::numeric_limits<float>::quiet_NaN(); }
    float shown_facing() const override { return shown_facing_; }

    CModel* model() const override { return model_.get(); }
    void prepare_mesh(CModel& model) override;
    void add_light(std::weak_ptr<const void> light) override;
    void isolate_lights(bool on) override;

    double directed_motion_length(const string_t& name) const override;
    double motion_length(const string_t& name) const override
    {
        return directed_motion_length(name);
    }
    bool loop_motion(const string_t& name, double blend, bool random_phase) override;
    bool loop_motion_at(const string_t& name, double blend, double start) override;
    bool play_motion(const string_t& name, double blend, double start, int count) override;
    void stop_motion() override;

    int step_rate() const override { return 60; }
    void advance(double seconds) override;
    void prepare(const look_t& look) override;
    void draw(const render::pass_t& pass, int opacity, const render_param_t& puppet) override;

    /// The running set, -1 for none.
    int current_set() const { return current_set_; }

    /// What was played lately, for blending out of a motion that was cut short.
    struct history_t {
        int set = -1;
        double period = 0;
        bool once = false;
        double elapsed = 0;
    };
    const std::deque<history_t>& history() const { return history_; }

private:
    enum class end_t { none, loop, once };

    struct found_set_t {
        int index = -1;
        double period = 0;
    };
    found_set_t find_set(const string_t& name) const;
    double blend_limit();
    double blend_time(double requested);
    bool start_set(const found_set_t& set, bool once, end_t end, double blend, double start);
    void on_end();
    void apply_fade();

    struct draw_cache_t {
        D3DXVECTOR3 position;
        D3DXVECTOR2 scale;
        float facing = 0;
        float angle = 0;
        float lift = 0;
        bool operator==(const draw_cache_t&) const = default;
    };

    std::shared_ptr<CModel> model_;
    int loops_left_ = 0;
    int current_set_ = -1;
    end_t end_ = end_t::none;
    draw_cache_t drawn_;
    float current_facing_ = std::numeric_limits<float>::quiet_NaN();
    float shown_facing_ = 0;
    float turn_rate_;
    int model_alpha_ = 255;
    int faded_alpha_ = 255;
    std::shared_ptr<int> mesh_cell_; ///< Shared by every model of the same mesh.
    std::deque<history_t> history_;
    std::vector<std::weak_ptr<const void>> lights_;
};

} // namespace pellmar::puppet
