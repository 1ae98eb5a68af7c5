#pragma once

#include "platform/host/host.h"

#include <memory>

namespace platform {

/// The host of tests and play scripts: no display, and input from the caller. It goes with a
/// virtual clock. It is `host()` for as long as it lives, and its window starts out active.
class HeadlessHost final : public Host {
public:
    /// What the game asked of the desktop.
    struct Record {
        std::vector<std::u16string> message_boxes;
        std::vector<std::u16string> message_box_captions; ///< One for each of `message_boxes`.
        std::vector<std::string> opened; ///< Links and paths.
        std::vector<std::string> started; ///< Programs, each as its path.
        bool full_screen = false;
        bool input_method = false;
        SystemCursor cursor = SystemCursor::arrow;
        bool has_cursor_image = false;
        std::optional<RECT> window_region; ///< None while all of the window shows.
    };

    HeadlessHost();
    ~HeadlessHost() override;

    // Scripted input. Each queues the messages that the real thing would; `take_message` or
    // `dispatch_messages` delivers them.

    void press_key(int virtual_key) { report_key(virtual_key, true); }
    void release_key(int virtual_key) { report_key(virtual_key, false); }
    void type_text(std::u16string_view text) { report_text(text); }
    void press_button(MouseButton button) { report_button(button, true); }
    void release_button(MouseButton button) { report_button(button, false); }
    void move_pointer(POINT position) { report_motion(position); }
    void turn_wheel(int notches) { report_wheel(notches * WHEEL_DELTA); }
    void set_active(bool active);
    void press_close_button() { report_close(); }

    /// Sends every queued message to the window procedure, for a test without a main loop.
    void dispatch_messages();

    /// Answers for the dialogs to come, in order. A dialog with none left is cancelled.
    std::deque<int> message_box_answers;
    std::deque<std::u16string> text_answers;
    /// Runs each modal dialog to its end in place of a player, and gives what it ended with. With
    /// none, no dialog is shown: each ends at once, rejected.
    std::function<int(QDialog&)> dialog_driver;

    const Record& record() const { return record_; }

    bool is_interactive() const override { return false; }
    bool create_window(const WindowSpec& spec, std::string& error) override;
    void destroy_window() override;
    GraphicsContext* graphics_context(std::string& error) override;
    bool is_active() const override { return active_; }
    void activate() override { set_active(true); }
    WindowState window_state() const override { return state_; }
    void set_window_state(WindowState state) override;
    void set_full_screen(bool full_screen) override { record_.full_screen = full_screen; }
    WindowPlacement placement() const override { return window_.placement; }
    void keep_on_monitor() override {}
    SIZE desktop_size() const override { return {1920, 1080}; }
    std::u16string title() const override { return window_.title; }
    void set_title(std::u16string_view title) override { window_.title = title; }
    std::string icon() const override { return icon_; }
    void set_icon(std::string_view theme_name) override { icon_ = theme_name; }
    void set_window_region(std::optional<RECT> region) override { record_.window_region = region; }
    QWidget* dialog_parent() const override { return nullptr; }
    bool shows_dialogs() const override { return static_cast<bool>(dialog_driver); }
    int run_dialog(QDialog& dialog) override;
    void enable_input_method(bool enabled) override { record_.input_method = enabled; }
    void set_cursor(SystemCursor cursor) override;
    void set_cursor(const CursorImage& image) override;
    std::u16string clipboard_text() const override { return clipboard_; }
    void set_clipboard_text(std::u16string_view text) override { clipboard_ = text; }
    bool open_link(std::string_view url) override;
    bool open_path(std::string_view path) override { return open_link(path); }
    /// Starts nothing: the program is recorded, as started.
    bool start_program(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& folder) override;
    int message_box(std::u16string_view text, std::u16string_view caption,
                    std::uint32_t type) override;
    std::optional<std::u16string> input_text(const TextRequest& request) override;

private:
    void collect_events(bool wait) override;
    void warp_pointer(POINT) override {}

    WindowSpec window_;
    std::string icon_;
    std::unique_ptr<GraphicsContext> context_;
    WindowState state_ = WindowState::shown;
    bool active_ = true;
    std::u16string clipboard_;
    Record record_;
};

} // namespace platform
