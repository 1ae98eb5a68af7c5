// Listing the player's own files: `_find_file` and `_find_dir`.

#include "bindings/families.h"
#include "corex/code_page.h"
#include "corex/files/file_names.h"
#include "platform/file.h"
#include "script/lua.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

char16_t folded(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit;
}

/// "*" and "?" as the system's wildcards, ignoring case.
bool matches(std::u16string_view pattern, std::u16string_view name)
{
    if (pattern.empty())
        return name.empty();
    if (pattern[0] == u'*') {
        for (std::size_t skip = 0; skip <= name.size(); ++skip)
            if (matches(pattern.substr(1), name.substr(skip)))
                return true;
        return false;
    }
    return !name.empty() && (pattern[0] == u'?' || folded(pattern[0]) == folded(name[0])) &&
           matches(pattern.substr(1), name.substr(1));
}

/// The entries of the user folder that match the script's last argument, or "*", by name.
std::vector<std::string> find_entries(lua_State* state, bool directories)
{
    const int count = lua_gettop(state);
    const char* text =
        count > 0 && lua_isstring(state, count) ? lua_tostring(state, count) : nullptr;
    const std::u16string pattern = text && *text ? utf8_to_wide(text) : u"*";
    std::u16string host = CreateFileNameByBase(user_file_row::document, pattern);
    std::ranges::replace(host, u'\\', u'/');
    const std::filesystem::path full = platform::native_path(host);
    std::vector<std::string> found;
    if (full.empty())
        return found;
    const std::u16string wildcard = platform::game_path(full.filename());
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(full.parent_path(), error)) {
        const std::u16string name = platform::game_path(entry.path().filename());
        if (name.empty() || name[0] == u'.' || !matches(wildcard, name))
            continue;
        std::error_code kind;
        if (entry.is_directory(kind) == directories)
            found.push_back(wide_to_utf8(name));
    }
    std::ranges::sort(found);
    return found;
}

int push_entries(lua_State* state, bool directories)
{
    const std::vector<std::string> found = find_entries(state, directories);
    lua_settop(state, 0);
    lua_newtable(state);
    for (std::size_t i = 0; i < found.size(); ++i) {
        lua_pushstring(state, found[i].c_str());
        lua_rawseti(state, -2, static_cast<int>(i + 1));
    }
    return 1;
}

} // namespace

void bindings::bind_story_files(script::Binder& bind)
{
    bind.native("_find_file", [](lua_State* state) { return push_entries(state, false); });
    bind.native("_find_dir", [](lua_State* state) { return push_entries(state, true); });
}
