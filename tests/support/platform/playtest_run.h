#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace support {

/// What a run of the playtest program measured with `--stats`.
struct play_statistics_t {
    int frames = 0;
    double p50_ms = 0;
    double p99_ms = 0;
    double peak_mib = 0;
};

/// Runs the playtest program of this build with `--stats` before `arguments`, with `variables`
/// added to the environment, in a folder of its own, and reads its statistics; nothing when the
/// run failed.
std::optional<play_statistics_t>
run_playtest(const std::vector<std::string>& arguments,
             const std::map<std::string, std::string>& variables = {});

/// Writes a play script into a file of its own in the temporary folder and answers its path. The
/// file goes away with the object.
class play_script_file_t {
public:
    explicit play_script_file_t(const std::string& text);
    play_script_file_t(const play_script_file_t&) = delete;
    play_script_file_t& operator=(const play_script_file_t&) = delete;
    ~play_script_file_t();

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace support
