#include "device/graphics/image_cache.h"

#include "corex/app_settings.h"
#include "corex/clock.h"
#include "corex/files/data_files.h"
#include "corex/files/game_path.h"
#include "device/graphics/application.h"
#include "platform/system_facts.h"

#include <algorithm>
#include <map>
#include <string>

bool ImageCacheSuppressed = false;

namespace {

constexpr std::uint64_t kMebibyte = 1024 * 1024;
constexpr std::uint64_t kSmallestBudget = 128 * kMebibyte;
constexpr std::uint64_t kLargestBudget = 512 * kMebibyte;

using SharedImage = std::shared_ptr<const platform::Image>;

/// Decoded pictures by path, the least recently used going first when the budget is spent.
struct ImageCache {
    struct Entry {
        SharedImage image;
        double lastUse = 0.0; ///< The clock's seconds at the last lookup that found it.
    };

    SharedImage Find(const std::u16string& key)
    {
        ++lookups;
        const auto found = entries.find(key);
        if (found == entries.end())
            return nullptr;
        ++hits;
        found->second.lastUse = GetElapsedSeconds();
        return found->second.image;
    }

    /// A picture larger than the whole budget is kept too, alone.
    void Insert(const std::u16string& key, const SharedImage& image)
    {
        while (!entries.empty() && total + image->byteSize() > budget)
            EvictOldest();
        entries[key] = {image, GetElapsedSeconds()};
        total += image->byteSize();
    }

    /// Of pictures last used at the same moment, the first by path goes.
    void EvictOldest()
    {
        const auto oldest = std::ranges::min_element(
            entries, {}, [](const auto& entry) { return entry.second.lastUse; });
        total -= oldest->second.image->byteSize();
        entries.erase(oldest);
    }

    std::uint64_t budget = ImageCacheBudgetFor(platform::physical_memory());
    std::map<std::u16string, Entry> entries;
    std::uint64_t total = 0;
    std::uint64_t lookups = 0;
    std::uint64_t hits = 0;
};

ImageCache& Cache()
{
    static ImageCache cache;
    return cache;
}

ImageData ReadFile(std::u16string_view path)
{
    auto bytes = load_data_file(path);
    return bytes ? ImageData{.file = std::move(*bytes)} : ImageData{};
}

} // namespace

SharedImage ImageData::Decode() const
{
    if (decoded)
        return decoded;
    platform::Image image = platform::DecodeImage(file);
    return image.empty() ? nullptr : std::make_shared<platform::Image>(std::move(image));
}

bool IsImageCacheInUse()
{
    return AppSettings.EnableImageCache != 0 && !ImageCacheSuppressed;
}

ImageData ReadImageData(std::u16string_view path, bool useCache)
{
    if (!useCache)
        return ReadFile(path);

    const std::lock_guard lock(GraphicsLock());
    const std::u16string key = PicturePathKey(ResolveDataPath(path));
    if (SharedImage cached = Cache().Find(key))
        return {.decoded = std::move(cached)};

    ImageData data = ReadFile(path);
    SharedImage image = data.Decode();
    if (!image)
        return data;
    Cache().Insert(key, image);
    return {.decoded = std::move(image)};
}

std::u16string PicturePathKey(std::u16string_view path)
{
    const std::u16string key = game_path_key(path);
    return is_host_path(path) ? u'/' + key : key;
}

void ClearResourceList()
{
    const std::lock_guard lock(GraphicsLock());
    Cache() = {.budget = Cache().budget};
}

ImageCacheStatistics GetImageCacheStatistics()
{
    const std::lock_guard lock(GraphicsLock());
    return {Cache().entries.size(), Cache().total, Cache().lookups, Cache().hits};
}

std::uint64_t ImageCacheBudgetFor(std::uint64_t physicalMemory)
{
    return std::clamp(physicalMemory / 8, kSmallestBudget, kLargestBudget);
}

void SetImageCacheBudget(std::uint64_t bytes)
{
    const std::lock_guard lock(GraphicsLock());
    Cache().budget = bytes;
}
