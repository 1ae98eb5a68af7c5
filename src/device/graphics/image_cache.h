#pragma once

#include "platform/gfx/image.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// A picture on its way into a texture: the bytes of its file, or pixels shared
/// with the image cache, which stay valid when the cache lets go of them.
struct ImageData {
    std::vector<std::uint8_t> file;
    std::shared_ptr<const platform::Image> decoded;

    bool empty() const { return file.empty() && !decoded; }

    /// The pixels; null when the file cannot be decoded.
    std::shared_ptr<const platform::Image> Decode() const;
};

/// Set around loads whose pictures are not worth keeping, and put back
/// afterwards.
extern bool ImageCacheSuppressed;

/// Whether the "EnableImageCache" setting is on and the cache is not
/// suppressed.
bool IsImageCacheInUse();

/// Reads a picture file, through the cache if asked. Empty when the file cannot
/// be read.
ImageData ReadImageData(std::u16string_view path, bool useCache);

/// What all spellings of one picture's path have in common.
std::u16string PicturePathKey(std::u16string_view path);

/// Empties the image cache and zeroes its counts.
void ClearResourceList();

struct ImageCacheStatistics {
    std::size_t entries = 0;
    std::uint64_t totalBytes = 0;
    std::uint64_t lookups = 0;
    std::uint64_t hits = 0;
};

ImageCacheStatistics GetImageCacheStatistics();

/// The cache's size limit on a machine with this much memory.
std::uint64_t ImageCacheBudgetFor(std::uint64_t physicalMemory);

/// Replaces the limit, which starts as that of this machine. It is enforced at
/// the next insertion.
void SetImageCacheBudget(std::uint64_t bytes);
