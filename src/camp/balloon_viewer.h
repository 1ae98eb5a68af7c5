#pragma once

#include "camp/base_viewer.h"
#include "core/nodes/advancer.h"
#include "corex/basic_string.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

struct D3DFont_UserIcon;

namespace pellmar::widget {
class balloon_box_t;
}

namespace pellmar::camp {

/// The description balloon along the bottom of the camp screen. Menus do not own it: they hold
/// tokens. A show token keeps it visible, a sheer token dims its box and blurs what lies behind,
/// and a content's owner keeps one description on it; the newest content whose owner lives is the
/// one shown. A released token's effect ends by itself on the next steps.
class balloon_viewer_t : public base_viewer_t, public advancer::node_t {
public:
    using picture_t = std::shared_ptr<D3DFont_UserIcon>;
    using built_t = std::vector<std::shared_ptr<void>>;
    using effect_t = std::function<bool(const advancer::state_t&)>;

    /// One piece of a description.
    class part_t {
    public:
        virtual ~part_t() = default;
        virtual void build(draw::has_children_t& root, built_t& built,
                           balloon_viewer_t& viewer) = 0;
    };

    /// One line of text. `x` is in half-ems of 20 units, `y` in quarter lines.
    class text_part_t : public part_t {
    public:
        void build(draw::has_children_t& root, built_t& built, balloon_viewer_t& viewer) override;

        double x = 0.0;
        std::int32_t y = 0;
        std::int32_t align = -1; ///< -1: `x` is the left edge; 1: the right edge.
        wstring_t text;
        std::int32_t advance = 4; ///< The quarter lines it takes.
        std::uint32_t colour = 0xFF000000;
        bool styled = false; ///< Reads markup in angle brackets too.
        picture_t picture;   ///< Its inline icons; empty for the balloon's own.
    };

    /// A line under a title. `left` and `right` in half-ems, `y` in quarter lines.
    class under_line_part_t : public part_t {
    public:
        void build(draw::has_children_t& root, built_t& built, balloon_viewer_t& viewer) override;

        double left = 0.0;
        double right = 0.0;
        std::int32_t y = 0;
        float width = 1.0f;
        std::uint32_t colour = 0xFF4937EC;
    };

    /// The handle of one description: it stands as long as `owner` lives. A default one takes no
    /// parts.
    struct content_t {
        std::shared_ptr<void> owner;
        std::vector<std::shared_ptr<part_t>>* parts = nullptr;
    };

    balloon_viewer_t(const std::shared_ptr<balloon_viewer_t>& self, system_t& system);
    ~balloon_viewer_t() override;

    /// Keeps the balloon visible while the token lives.
    std::shared_ptr<void> show();
    /// Dims the box to the level configured for `kind` and blurs what lies behind it while the
    /// token lives.
    std::shared_ptr<void> sheer(std::uint8_t kind);
    /// Both at once, the way the battle's lists hold the balloon.
    std::shared_ptr<void> show_sheer(std::uint8_t kind);
    /// A new description, shown above the others while its owner lives.
    content_t open_content();

    /// Adds a line (or, with `split`, the lines of `text`) at `y`; answers the y below it.
    std::int32_t add_text(const content_t& content, std::int32_t y, std::int32_t align,
                          const wstring_t& text, bool split, bool styled, double x);
    std::int32_t add_text_left(const content_t& content, std::int32_t y, const wstring_t& text,
                               bool split, bool styled, double x);
    std::int32_t add_text_right(const content_t& content, std::int32_t y, const wstring_t& text,
                                bool split, double x);
    void add_under_line(const content_t& content, std::int32_t y, float width, double left,
                             double right);

    void advance(const advancer::state_t& state) override;

    /// Re-reads the newest live sheer's level.
    void refresh_sheer();
    double box_alpha() const;
    /// The serial of the content whose nodes are built; 0 for none.
    std::int32_t shown_serial() const { return shown_serial_; }
    const built_t& built() const { return built_; }
    /// The parts of the description opened last; null before the first.
    const std::vector<std::shared_ptr<part_t>>* newest_parts() const
    {
        return contents_.empty() ? nullptr : &contents_.rbegin()->second.parts;
    }

    /// Pushed and popped by the text builders around the lines that use another icon sheet.
    std::vector<picture_t> icon_pictures;
    /// Functions run every step while they live and answer true.
    std::list<std::weak_ptr<effect_t>> effects;
    const bool in_battle;
    picture_t default_picture;
    std::shared_ptr<widget::balloon_box_t> box;

private:
    class show_t;
    class sheer_t;
    class bokeh_t;
    struct entry_t {
        std::vector<std::shared_ptr<part_t>> parts;
        std::weak_ptr<void> owner;
        std::int32_t serial = 0;
    };

    void hide();
    void step_alpha(double dt);
    void rebuild_content();

    std::weak_ptr<show_t> shown_;
    std::weak_ptr<bokeh_t> bokeh_;
    std::vector<std::weak_ptr<sheer_t>> sheers_;
    double target_alpha_ = 1.0;
    bool just_shown_ = true;
    std::int32_t serial_ = 0;
    std::map<std::int32_t, entry_t> contents_;
    std::int32_t shown_serial_ = 0;
    built_t built_;
    std::int32_t rebuild_countdown_ = 0;
    bool first_under_line_ = true;
};

/// Made with the camp system's other panels, once a visit.
std::shared_ptr<balloon_viewer_t> make_balloon_viewer(system_t& system);

/// The lines of a balloon text and the quarter lines each takes: a line end or "/" breaks a line;
/// a lone line feed steps only a quarter line.
std::vector<std::pair<wstring_t, std::int32_t>> split_balloon_lines(const wstring_t& text);

/// `line` in pieces no wider than `room`, each ended where `breaks` (an entry for each offset of
/// the line, true where it may break) lets it; a piece that cannot break stays whole.
std::vector<std::u16string> fit_balloon_line(std::u16string_view line, float room,
                                             const std::vector<bool>& breaks,
                                             const std::function<float(std::u16string_view)>& width);

/// "(keys 1, 4)" for a shortcut target that the active player has put on those keys; empty when
/// it lies on none. `entry` is the target's pair of values.
wstring_t shortcut_slot_note(const std::int32_t* entry);

} // namespace pellmar::camp
