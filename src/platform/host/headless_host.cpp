#include "platform/host/headless_host.h"

#include "platform/gfx/context.h"
#include "platform/timers.h"

#include <QDialog>
#include <utility>

namespace platform {

HeadlessHost::HeadlessHost() = default;
HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::set_active(bool active)
{
    if (std::exchange(active_, active) != active)
        report_activation(active);
}

void HeadlessHost::dispatch_messages()
{
    while (const auto message = take_message(false))
        send(*message);
}

void HeadlessHost::collect_events(bool)
{
    run_due_timers();
}

bool HeadlessHost::create_window(const WindowSpec& spec, std::string&)
{
    window_ = spec;
    record_.full_screen = spec.full_screen;
    return true;
}

void HeadlessHost::destroy_window()
{
    context_.reset();
}

GraphicsContext* HeadlessHost::graphics_context(std::string& error)
{
    if (!context_)
        context_ = CreateHeadlessContext(error);
    return context_.get();
}

void HeadlessHost::set_window_state(WindowState state)
{
    state_ = state;
    const bool shown = state == WindowState::shown;
    post({WM_SIZE, shown ? SIZE_RESTORED : SIZE_MINIMIZED,
          static_cast<LPARAM>(make_words(window_.width, window_.height))});
    set_active(shown);
}

void HeadlessHost::set_cursor(SystemCursor cursor)
{
    record_.cursor = cursor;
    record_.has_cursor_image = false;
}

void HeadlessHost::set_cursor(const CursorImage&)
{
    record_.has_cursor_image = true;
}

bool HeadlessHost::open_link(std::string_view url)
{
    record_.opened.emplace_back(url);
    return true;
}

bool HeadlessHost::start_program(const std::string& program, const std::vector<std::string>&,
                                 const std::string&)
{
    record_.started.push_back(program);
    return true;
}

int HeadlessHost::run_dialog(QDialog& dialog)
{
    return dialog_driver ? dialog_driver(dialog) : static_cast<int>(QDialog::Rejected);
}

int HeadlessHost::message_box(std::u16string_view text, std::u16string_view caption,
                              std::uint32_t type)
{
    record_.message_boxes.emplace_back(text);
    record_.message_box_captions.emplace_back(caption);
    if (message_box_answers.empty())
        return dismissed_answer(type);
    const int answer = message_box_answers.front();
    message_box_answers.pop_front();
    return answer;
}

std::optional<std::u16string> HeadlessHost::input_text(const TextRequest& request)
{
    if (text_answers.empty())
        return std::nullopt;
    std::u16string answer = std::move(text_answers.front());
    text_answers.pop_front();
    if (request.max_length > 0 && std::ssize(answer) > request.max_length)
        answer.resize(static_cast<std::size_t>(request.max_length));
    return answer;
}

} // namespace platform
