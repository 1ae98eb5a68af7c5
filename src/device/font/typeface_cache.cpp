#include "device/font/typeface_cache.h"

#include <algorithm>
#include <list>
#include <tuple>

namespace {

constexpr std::size_t kKeptTypefaces = 33;

struct Entry {
    LOGFONTW lf;
    std::shared_ptr<const platform::typeface_t> typeface;
};

/// The most recently used come first.
std::list<Entry> cache;

platform::typeface_request_t request_for(const LOGFONTW& lf)
{
    return {.family = std::u16string(lf.face()),
            .em_size = lf.lfHeight,
            .weight = lf.lfWeight,
            .italic = lf.lfItalic != 0,
            .underline = lf.lfUnderline != 0,
            .strike_out = lf.lfStrikeOut != 0,
            .antialiased = lf.lfQuality != NONANTIALIASED_QUALITY};
}

} // namespace

bool SameTypeface(const LOGFONTW& a, const LOGFONTW& b)
{
    const auto shape = [](const LOGFONTW& lf) {
        return std::tie(lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight,
                        lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet);
    };
    return shape(a) == shape(b) && a.face() == b.face();
}

std::shared_ptr<const platform::typeface_t> GetTypeface(const LOGFONTW& lf)
{
    const auto found = std::ranges::find_if(cache, [&](const Entry& entry) {
        return SameTypeface(entry.lf, lf) && entry.lf.lfQuality == lf.lfQuality;
    });
    if (found != cache.end())
        cache.splice(cache.begin(), cache, found);
    else
        cache.push_front({lf, std::make_shared<platform::typeface_t>(request_for(lf))});
    if (cache.size() > kKeptTypefaces)
        cache.pop_back();
    return cache.front().typeface;
}

void ClearTypefaceCache()
{
    cache.clear();
}
