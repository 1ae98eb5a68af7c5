#include "app/main_loop.h"

#include "app/frame.h"
#include "app/main_window.h"
#include "app/pause.h"
#include "device/input/di_application.h"
#include "platform/host/host.h"

namespace app {

int run_main_loop()
{
    platform::Host& host = platform::host();
    for (;;) {
        const std::optional<WindowMessage> message = host.take_message(is_standing_still());
        if (host.end_requested())
            quit();
        if (message && message->id == WM_QUIT)
            return static_cast<int>(message->wParam);
        if (message)
            host.send(*message);
        // Every change of a key gets a frame of its own, so that not even the shortest tap is lost.
        const bool input_arrived = DIApplication::TakeInputArrived();
        if (input_arrived || (!message && !is_standing_still()))
            RunFrame();
    }
}

std::optional<int> run_loop_once()
{
    // A message that posts itself again until a key comes up must not keep the frame waiting.
    constexpr int most_messages = 4096;

    platform::Host& host = platform::host();
    for (int count = 0; count < most_messages; ++count) {
        const std::optional<WindowMessage> message = host.take_message(false);
        if (!message)
            break;
        if (host.end_requested())
            quit();
        if (message->id == WM_QUIT)
            return static_cast<int>(message->wParam);
        host.send(*message);
    }
    if (DIApplication::TakeInputArrived() || !is_standing_still())
        RunFrame();
    return std::nullopt;
}

} // namespace app
