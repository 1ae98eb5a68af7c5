#include "playtest_run.h"

#include "project_folders.h"
#include "temp_folder.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace support {
namespace {

/// The process's environment with `variables` put over it.
std::vector<std::string> environment_with(const std::map<std::string, std::string>& variables)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!variables.contains(text.substr(0, text.find('='))))
            entries.push_back(text);
    }
    for (const auto& [name, value] : variables)
        entries.push_back(name + "=" + value);
    return entries;
}

std::vector<char*> pointers_to(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// The statistics line is the last thing the program writes.
std::optional<play_statistics_t> read_statistics(const std::string& output)
{
    const std::size_t line = output.rfind("frames=");
    if (line == std::string::npos)
        return std::nullopt;
    play_statistics_t statistics;
    if (std::sscanf(output.c_str() + line, "frames=%d p50_ms=%lf p99_ms=%lf peak_mib=%lf",
                    &statistics.frames, &statistics.p50_ms, &statistics.p99_ms,
                    &statistics.peak_mib) != 4)
        return std::nullopt;
    return statistics;
}

} // namespace

std::optional<play_statistics_t> run_playtest(const std::vector<std::string>& arguments,
                                              const std::map<std::string, std::string>& variables)
{
    std::vector<std::string> command{(bin_folder() / "playtest").string(), "--stats"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = environment_with(variables);

    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // What the play script writes, its screenshots, stays out of the caller's folder.
    const temp_folder_t work;
    posix_spawn_file_actions_addchdir_np(&actions, work.path().c_str());
    pid_t child = 0;
    const int spawned = posix_spawn(&child, command[0].c_str(), &actions, nullptr,
                                    pointers_to(command).data(), pointers_to(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);

    std::string output;
    char buffer[4096];
    for (ssize_t read_now; (read_now = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(read_now));
    close(pipe_ends[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return std::nullopt;
    return read_statistics(output);
}

play_script_file_t::play_script_file_t(const std::string& text)
{
    std::string name = (std::filesystem::temp_directory_path() / "play-XXXXXX.lua").string();
    const int file = mkstemps(name.data(), 4);
    if (file < 0)
        return;
    const bool written = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(file);
    if (written)
        path_ = name;
    else
        std::filesystem::remove(name);
}

play_script_file_t::~play_script_file_t()
{
    if (!path_.empty())
        std::filesystem::remove(path_);
}

} // namespace support
