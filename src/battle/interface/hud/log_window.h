#pragma once

#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/message_box.h"
#include "core/nodes/advancer.h"
#include "core/nodes/draw.h"

#include <deque>
#include <limits>

namespace pellmar::widget {
class font_text_t;
class gradation_box_t;
} // namespace pellmar::widget

namespace pellmar {

/// Without the blanks at either end; the null string when nothing is left.
wstring_t trim_white_space(const wstring_t& text);

} // namespace pellmar

namespace pellmar::Interface {

/// The band of the newest log lines at the foot of the screen. Lines age out after two seconds,
/// unless their watched object lives, slide up and fade; the window ends with its last line.
class dynamic_log_t : public suicider::node_t,
                      public advancer::node_t,
                      public draw::has_children_t {
public:
    static constexpr int newest_row = 5;
    static constexpr double line_life = 2.0;

    struct line_t {
        watch_t watch;
        double life = line_life;
        double row = std::numeric_limits<double>::lowest(); ///< Unset.
        std::shared_ptr<widget::font_text_t> text;

        bool is_live() const { return life > 0.0 || !watch.expired(); }
    };

    dynamic_log_t(const std::shared_ptr<dynamic_log_t>& self, core::core_t& core);
    ~dynamic_log_t() override;

    void add_line(const wstring_t& text, const watch_t& watch);
    /// While anyone keeps it, the window fades out and its lines do not age.
    std::shared_ptr<int> hold();
    void set_row(line_t& line, double row);

    void advance(const advancer::state_t& state) override;

    const std::deque<line_t>& lines() const { return lines_; }

private:
    bool is_held() const { return !hold_.expired(); }
    /// Ages, slides and fades the lines; answers the opacity the window is to have and the top of
    /// its texts.
    std::pair<double, float> step_lines(double dt);
    void fade_window(double target, double dt);

    std::deque<line_t> lines_;
    std::shared_ptr<widget::gradation_box_t> backdrop_;
    std::weak_ptr<int> hold_;
    core::core_t& core_;
};

std::shared_ptr<dynamic_log_t> make_dynamic_log(core::core_t& core);

/// The whole history of a battle as a list to scroll through.
class stable_log_t : public has_menu_t,
                     public suicider::node_t,
                     public noncopyable,
                     public suicider::has_on_suicide {
public:
    stable_log_t(const std::shared_ptr<stable_log_t>& self, core::core_t& core, int cursor_flag,
                 std::function<void()> on_close, const std::vector<log_entry_t>& entries);

    void on_suicide(bool destroying) override;

private:
    std::function<void()> on_close_;
};

std::shared_ptr<stable_log_t> make_stable_log(core::core_t& core, int cursor_flag,
                                              std::function<void()> on_close,
                                              const std::vector<log_entry_t>& entries);

} // namespace pellmar::Interface
