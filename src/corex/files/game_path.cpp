#include "corex/files/game_path.h"

#include "corex/text.h"

#include <algorithm>

namespace {

constexpr std::u16string_view slashes = u"\\/";

void drop_last_part(std::u16string& path)
{
    const std::size_t slash = path.rfind(u'\\');
    path.resize(slash == std::u16string::npos ? 0 : slash);
}

} // namespace

bool is_host_path(std::u16string_view path)
{
    return path.starts_with(u'/');
}

bool is_absolute_path(std::u16string_view path)
{
    return is_host_path(path) || path.starts_with(u'\\') || (path.size() > 1 && path[1] == u':');
}

std::u16string canonical_game_path(std::u16string_view path)
{
    // The system ends a name at a zero, and so would see a ".." that the walk below did not.
    path = path.substr(0, path.find(u'\0'));

    std::u16string result;
    result.reserve(path.size());
    for (auto begin = path.begin(); begin != path.end();) {
        const auto end = std::find_first_of(begin, path.end(), slashes.begin(), slashes.end());
        const std::u16string_view part(begin, end);
        begin = end == path.end() ? end : end + 1;

        if (part == u"..")
            drop_last_part(result);
        else if (!part.empty() && part != u".")
            result.append(result.empty() ? u"" : u"\\").append(part);
    }
    return result;
}

std::u16string game_path_key(std::u16string_view path)
{
    std::u16string key = canonical_game_path(path);
    std::ranges::transform(key, key.begin(), ascii_lower<char16_t>);
    return key;
}

std::u16string_view path_folder(std::u16string_view path)
{
    const std::size_t slash = path.find_last_of(slashes);
    return path.substr(0, slash == std::u16string_view::npos ? 0 : slash + 1);
}

std::u16string_view path_file_name(std::u16string_view path)
{
    return path.substr(path_folder(path).size());
}

std::u16string_view path_extension(std::u16string_view path)
{
    const std::u16string_view name = path_file_name(path);
    return name.substr(std::min(name.rfind(u'.'), name.size()));
}

std::u16string replace_path_extension(std::u16string_view path, std::u16string_view extension)
{
    path.remove_suffix(path_extension(path).size());
    return std::u16string(path).append(extension);
}
