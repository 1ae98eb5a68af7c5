#include "platform/ending_signals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::array ending_signals = {SIGTERM, SIGHUP, SIGINT};

/// [0] is read by the host, [1] written by the handler. Both never block.
int signal_pipe[2] = {-1, -1};

void on_ending_signal(int)
{
    const int saved_errno = errno;
    const char byte = 1;
    // A full pipe already says that a signal came.
    [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &byte, 1);
    errno = saved_errno;
}

bool open_pipe()
{
    if (signal_pipe[0] >= 0)
        return true;
    return ::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) == 0;
}

} // namespace

void install_ending_signals()
{
    if (!open_pipe())
        return;
    struct sigaction action = {};
    action.sa_handler = on_ending_signal;
    sigemptyset(&action.sa_mask);
    // Waits cut short by the signal go on by themselves.
    action.sa_flags = SA_RESTART;
    for (const int number : ending_signals)
        ::sigaction(number, &action, nullptr);
}

void uninstall_ending_signals()
{
    for (const int number : ending_signals)
        ::signal(number, SIG_DFL);
    take_ending_signal();
}

int ending_signal_descriptor()
{
    return signal_pipe[0];
}

bool take_ending_signal()
{
    if (signal_pipe[0] < 0)
        return false;
    bool came = false;
    char bytes[64];
    while (::read(signal_pipe[0], bytes, sizeof bytes) > 0)
        came = true;
    return came;
}

} // namespace platform
