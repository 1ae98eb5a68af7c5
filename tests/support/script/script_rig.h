#pragma once

#include <functional>
#include <string>
#include <string_view>

struct lua_State;

namespace support {

/// A script host with no script running, while it lives. Its end clears the script variables too.
class script_rig_t {
public:
    /// Pass `RegisterScriptInterface` for the game's functions.
    explicit script_rig_t(std::function<void(lua_State*)> register_functions = {});
    script_rig_t(const script_rig_t&) = delete;
    script_rig_t& operator=(const script_rig_t&) = delete;
    ~script_rig_t();

    /// Runs Lua source. Answers its results as `tostring` gives them, joined by blanks, or else the
    /// text of its error.
    std::string run(std::string_view source);
    /// The same for a list of expressions.
    std::string eval(std::string_view expressions);
};

} // namespace support
