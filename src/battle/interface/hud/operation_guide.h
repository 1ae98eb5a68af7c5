#pragma once

#include "corex/basic_string.h"
#include "device/graphics/vertices.h"
#include "platform/basic_types.h"
#include "platform/gfx/line.h"

#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

class D3DFont;

namespace menu2 {
class bokeh_t;
}

namespace pellmar::Interface {

/// The table of what each battle operation is bound to: a header row and twelve operations, in
/// four columns (operation, mouse, keyboard, pad). The manual shows one; scripts fade them in and
/// out in the guide list, which needs no battle. It works in pixels of the back buffer.
class manual_draw_t {
public:
    static constexpr int first_column_width = 200;
    static constexpr int column_width = 312;
    static constexpr int row_height = 40;
    static constexpr int row_count = 13;
    static constexpr std::int32_t header_text = 323;
    static constexpr std::int32_t first_row_text = 324;
    static constexpr float default_position = 0.55f;

    /// `position` places the table between the top (0) and the bottom (1) of the view; NaN is the
    /// default. A `fade_time` of at most one frame shows it at once.
    explicit manual_draw_t(float position, double fade_time);
    manual_draw_t(const manual_draw_t&) = delete;
    manual_draw_t& operator=(const manual_draw_t&) = delete;
    virtual ~manual_draw_t();

    /// Fades, then draws; true once the table has faded out and may go.
    bool update_and_draw();
    void draw();
    /// Lets the table fade out over `fade_time`, or hides it at once.
    void hide(double fade_time);

    bool shown() const { return shown_; }
    bool fading() const { return fading_; }
    double opacity() const { return opacity_; }

    struct cell_text_t {
        wstring_t text;
        float width = 0.0f;
        float height = 0.0f;
    };

    // The layout, for those who want to see where things are.
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float first_width = 0.0f;
    float other_width = 0.0f;
    float height = 0.0f;
    RECT pixels{};

    /// The cells measured so far, by font (0 header, 1 body), text id and column.
    const std::map<std::tuple<int, std::int32_t, int>, cell_text_t>& text_cache() const
    {
        return texts_;
    }

private:
    struct quad_t {
        float left, top, right, bottom;
        D3DCOLOR colour;
    };

    void apply_opacity();
    void add_quad(const quad_t& quad);
    void draw_row(int font_index, std::int32_t text_id, float y);
    void draw_cell(int font_index, std::uint32_t base_format, float x, float y, float width,
                   std::int32_t text_id, int column);

    platform::Line thick_line_;
    platform::Line thin_line_;
    std::array<std::shared_ptr<D3DFont>, 2> fonts_; ///< Header and body.
    std::vector<D3DCOLOR> base_colours_;
    std::vector<graphic::tl_vertex_t> vertices_;
    std::vector<std::uint16_t> indices_;
    std::array<D3DXVECTOR2, 5> border_{};
    std::vector<D3DXVECTOR2> vertical_lines_;
    std::vector<D3DXVECTOR2> horizontal_lines_;
    std::map<std::tuple<int, std::int32_t, int>, cell_text_t> texts_;
    std::shared_ptr<menu2::bokeh_t> backdrop_;

    bool shown_ = true;
    bool fading_ = false;
    double rate_ = std::numeric_limits<double>::max();
    double opacity_ = 1.0;
    double last_time_ = std::numeric_limits<double>::quiet_NaN();
    D3DCOLOR line_colour_ = 0xFFFFFFFF;
};

/// The tables that scripts show, the oldest first. The scenario engine draws them every frame
/// with `draw_operation_guides`.
std::deque<std::shared_ptr<manual_draw_t>>& operation_guides();

/// Fades every shown table out, and with `show` fades a new one in over them.
void btl_set_operation_guide(bool show, float position, double fade_time);
void btl_clear_operation_guides();
/// Whether a table is fading in or shown.
bool btl_is_operation_guide();
/// Draws every table of the list, and drops those that have faded out.
void draw_operation_guides();
/// Has the scenario engine draw the list every frame, over the story and the battle.
void connect_operation_guides();

// The cell texts. Devices: 0 the operation's name, 1 the mouse, 2 the keyboard, 3 the pad.

namespace guide_device {
inline constexpr int name = 0;
inline constexpr int mouse = 1;
inline constexpr int keyboard = 2;
inline constexpr int pad = 3;
} // namespace guide_device

/// A cell: "-" when it has no text. `mode` 0 leaves the movement keys off the rows that are held
/// with them, 1 names them by the name column, 2 by the row's own device. `strip` keeps only the
/// first of several bindings.
wstring_t key_input_text(std::int32_t text_id, int device, int mode, bool strip);
/// A row's text before those finishing touches; empty when there is none.
wstring_t operation_row_text(std::int32_t text_id, int device, bool wrap);
/// The distinct texts that are not empty, joined by " / "; with `wrap` and two or more, in
/// parentheses.
wstring_t join_key_texts(const wstring_t& a, const wstring_t& b, const wstring_t& c, bool wrap);

/// What scripts ask by number: below 1000 the bindings of that command on the device; from 1000
/// the cell of row number - 677 (`first_flag` leaves the movement keys off, `second_flag` keeps
/// the first binding only); from 2000 that of row number - 1677 with the movement keys.
wstring_t btl_get_input_key_text(std::int32_t number, int device, bool first_flag,
                                 bool second_flag);

} // namespace pellmar::Interface
