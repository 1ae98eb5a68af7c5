#pragma once

#include "platform/basic_types.h"
#include "platform/host/menu_bar.h"
#include "platform/host/message_box.h"
#include "platform/host/window_message.h"

#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QDialog;
class QWidget;

namespace platform {

class GraphicsContext;

/// Where a window stands on the desktop.
struct WindowPlacement {
    RECT rect{}; ///< Of the ordinary window, without its frame; empty for "wherever fits".
    bool maximized = false;
};

struct WindowSpec {
    std::u16string title;
    /// The size of the game's picture. Client pixels are pixels of this picture, however large the
    /// window is drawn.
    int width = 1280;
    int height = 720;
    bool full_screen = false;
    WindowPlacement placement{};
};

enum class WindowState : std::uint8_t { shown, minimized, hidden };

/// A pointer shape: ARGB pixels, row by row.
struct CursorImage {
    int width = 0;
    int height = 0;
    POINT hot_spot{};
    std::vector<std::uint32_t> pixels;
};

enum class SystemCursor : std::uint8_t { none, arrow, hand, move, busy };

/// The desktop's auto-repeat settings, in seconds.
struct KeyRepeat {
    double delay = 0.5;
    double interval = 0.04;
};

struct TextRequest {
    std::u16string caption;
    std::u16string prompt;
    std::u16string text; ///< What the field holds at first.
    int max_length = 0;  ///< In UTF-16 units; 0 for no limit.
};

/// The machine as the game sees it: one window, its messages, and the desktop around it. There is
/// one host at a time, a desktop or a headless one, and it belongs to the main thread.
class Host {
public:
    using WindowProcedure = std::function<void(const WindowMessage&)>;

    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    virtual ~Host();

    /// Whether there is a player in front of a real desktop.
    virtual bool is_interactive() const = 0;

    // Messages

    void set_window_procedure(WindowProcedure procedure);
    /// Queues a message for the main loop.
    void post(const WindowMessage& message);
    /// Hands a message to the window procedure at once.
    void send(const WindowMessage& message);
    /// Drops the queued messages whose id lies in [first, last].
    void discard_messages(std::uint32_t first, std::uint32_t last);
    /// Drops the queued key and click messages, so that they cannot reach the next screen.
    void discard_input_messages();
    /// The next queued message, after collecting the desktop's news and running due timers. With
    /// `wait`, a desktop host sleeps until there is one.
    std::optional<WindowMessage> take_message(bool wait);

    // The window

    /// Opens the window; on failure returns false with the reason in `error`.
    virtual bool create_window(const WindowSpec& spec, std::string& error) = 0;
    virtual void destroy_window() = 0;
    /// What the graphics device draws with, valid until the window is destroyed. Null when there
    /// is no usable OpenGL: `error` then says why.
    virtual GraphicsContext* graphics_context(std::string& error) = 0;
    /// Whether the window has the keyboard focus.
    virtual bool is_active() const = 0;
    virtual void activate() = 0;
    virtual WindowState window_state() const = 0;
    virtual void set_window_state(WindowState state) = 0;
    /// Full screen is a borderless window with the picture letterboxed.
    virtual void set_full_screen(bool full_screen) = 0;
    virtual WindowPlacement placement() const = 0;
    /// Moves the window back when it has left every monitor.
    virtual void keep_on_monitor() = 0;
    /// The size of the primary monitor.
    virtual SIZE desktop_size() const = 0;
    virtual std::u16string title() const = 0;
    virtual void set_title(std::u16string_view title) = 0;
    /// The window's icon: a name of the desktop's icon theme, or empty for the program's own.
    virtual std::string icon() const = 0;
    virtual void set_icon(std::string_view theme_name) = 0;
    /// Shows only this rectangle of the window, in its own pixels; none shows all of it again.
    virtual void set_window_region(std::optional<RECT> region) = 0;
    /// While it is off, the window's close button does nothing.
    void enable_close(bool enabled) { close_enabled_ = enabled; }
    /// Whether the system has asked the program to end (a logout, a shutdown, Ctrl+C in a
    /// terminal). The game then ends as its Exit ends it, asking nothing; dialogs end at once.
    /// The first time it is seen, a WM_NULL is posted to wake the main loop.
    bool end_requested();
    /// The parent for dialogs; null when there is no real window.
    virtual QWidget* dialog_parent() const = 0;
    /// Whether a dialog is seen: by the player on a desktop, or by whoever drives a headless one.
    virtual bool shows_dialogs() const = 0;
    /// Runs a modal dialog to its end and gives what it ended with. Where no dialog is seen, it
    /// ends at once, rejected.
    virtual int run_dialog(QDialog& dialog) = 0;

    /// The menu bar. Its headings are read when the window is created.
    MenuBar& menu_bar() { return menu_bar_; }
    /// These keys post their WM_COMMAND in place of a WM_KEYDOWN.
    void set_accelerators(std::vector<Accelerator> accelerators);

    // Keyboard and mouse

    /// Whether a key or mouse button (codes 1, 2, 4, 5, 6) is down right now. The unsided modifiers
    /// (16 to 18) are down when either side is.
    bool is_key_down(int virtual_key) const;
    /// The MK_* flags of what is down right now.
    std::uint32_t mouse_key_flags() const;
    /// What the key is called in the current layout ("A", "Left Shift", "Num Enter"); empty when
    /// the keyboard has no such key.
    virtual std::u16string key_name(int virtual_key) const;
    virtual KeyRepeat key_repeat() const { return {}; }
    /// Turns the input method on or off for typing into the window itself.
    virtual void enable_input_method(bool enabled) = 0;

    /// The pointer in client pixels; it may lie outside the picture.
    POINT pointer_position() const { return pointer_; }
    /// Places the pointer and posts a WM_MOUSEMOVE. `pointer_position` follows even where the
    /// desktop refuses to move the real one.
    void set_pointer_position(POINT position);
    /// Whether the pointer stands where the game last placed it, not moved by the player since.
    bool pointer_placed_by_game() const { return pointer_placed_by_game_; }
    virtual void set_cursor(SystemCursor cursor) = 0;
    virtual void set_cursor(const CursorImage& image) = 0;

    // The desktop

    virtual std::u16string clipboard_text() const = 0;
    virtual void set_clipboard_text(std::u16string_view text) = 0;
    /// Opens a web page or a "mailto:" address with the player's own program.
    virtual bool open_link(std::string_view url) = 0;
    /// Opens a file or folder of this machine likewise.
    virtual bool open_path(std::string_view path) = 0;
    /// Starts another program, or this one anew, beside this run, in `folder` (empty for this
    /// run's own); false when it could not be started.
    virtual bool start_program(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& folder) = 0;
    /// Shows a modal box of an MB_* type and returns an ID* answer.
    virtual int message_box(std::u16string_view text, std::u16string_view caption,
                            std::uint32_t type) = 0;
    /// Asks for a line of text; nothing when the player cancels.
    virtual std::optional<std::u16string> input_text(const TextRequest& request) = 0;

protected:
    Host();

    /// Turns what happened on the machine into messages. With `wait` it may sleep until something
    /// has happened.
    virtual void collect_events(bool wait) = 0;
    virtual void warp_pointer(POINT position) = 0;

    // What both hosts report through, so that scripted input is the same as real input.

    /// `virtual_key` is sided. A key that is down already makes only a repeated WM_KEYDOWN.
    void report_key(int virtual_key, bool down);
    void report_text(std::u16string_view text);
    void report_button(MouseButton button, bool down);
    void report_motion(POINT position);
    void report_wheel(int delta);
    /// Losing the focus releases every key and button.
    void report_activation(bool active);
    void release_everything();
    void report_close();
    bool has_messages() const { return !queue_.empty(); }

private:
    const Accelerator* find_accelerator(int unsided_key) const;

    WindowProcedure procedure_;
    std::deque<WindowMessage> queue_;
    std::size_t takes_before_collecting_ = 0;
    MenuBar menu_bar_;
    std::vector<Accelerator> accelerators_;
    std::bitset<256> keys_;
    std::bitset<256> swallowed_keys_; ///< Held, but hidden from the game until they come up.
    POINT pointer_{};
    bool pointer_placed_by_game_ = false;
    bool close_enabled_ = true;
    bool end_requested_ = false;
};

/// The host that exists now. There must be one: a test makes a `HeadlessHost` first.
Host& host();
bool has_host();

} // namespace platform
