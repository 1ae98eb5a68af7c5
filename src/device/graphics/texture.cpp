#include "device/graphics/texture.h"

#include "corex/files/game_path.h"
#include "device/graphics/application.h"
#include "device/graphics/live_list.h"
#include "device/graphics/report.h"

#include <algorithm>
#include <map>

std::uint32_t texture_reduction_divisor = 1;
std::uint32_t texture_mip_levels = 1;

namespace {

/// Textures by PicturePathKey, oldest first. Never destroyed, so that a static texture can leave
/// it.
std::multimap<std::u16string, D3DTexture*>& PathIndex()
{
    static auto& index = *new std::multimap<std::u16string, D3DTexture*>;
    return index;
}

std::uint32_t Reduced(int length)
{
    return std::max(length / std::max(texture_reduction_divisor, 1u), 1u);
}

HRESULT WriteScaled(platform::Texture& image, const platform::Image& picture, const RECT& area,
                    int face = 0)
{
    if (area.width() == picture.width && area.height() == picture.height)
        return image.Write(picture, area.left, area.top, face);
    return image.Write(platform::ScaleImage(picture, area.width(), area.height()), area.left,
                       area.top, face);
}

/// Scripts choose the place, so it may be too far away for the other edges to be counted.
RECT PlacedAt(const platform::Image& picture, int x, int y)
{
    constexpr int kFarAway = 1 << 30;
    return RECT{0, 0, picture.width, picture.height}.moved(std::min(x, kFarAway),
                                                           std::min(y, kFarAway));
}

/// Makes a texture for a file and lets `load` give it its image.
template <class Load>
HRESULT LoadNew(std::u16string_view path, bool useCache, std::shared_ptr<D3DTexture>& out,
                Load load)
{
    out.reset();
    const ImageData data = D3DApp::GetDevice() ? ReadImageData(path, useCache) : ImageData();
    if (data.empty())
        return LogObjectFailure(path, E_FAIL, kMissingPath);

    out = std::make_shared<D3DTexture>();
    out->SetPath(path);
    if (SUCCEEDED(load(*out, data)))
        out->SetName(path_file_name(path));
    return S_OK;
}

HRESULT KeepIfMade(std::shared_ptr<D3DTexture>& out, HRESULT result)
{
    if (FAILED(result))
        out.reset();
    return result;
}

} // namespace

D3DFORMAT TextureFormatFor(const platform::Image& picture, D3DFORMAT wanted)
{
    if (platform::GraphicsDevice::IsFormatSupported(wanted))
        return wanted;
    return picture.hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
}

D3DTexture::D3DTexture()
{
    LiveList<D3DTexture>::Add(this);
}

D3DTexture::~D3DTexture()
{
    const std::lock_guard lock(GraphicsLock());
    SetPath({});
    LiveList<D3DTexture>::Remove(this);
}

HRESULT D3DTexture::LoadFile(std::u16string_view path, std::shared_ptr<D3DTexture>& out,
                             std::uint32_t loadFlags, D3DFORMAT format)
{
    // `path` may be that of the texture in `out`, which must then live until the end.
    const std::shared_ptr<D3DTexture> previous = out;
    out = loadFlags & kLoadUnshared ? nullptr : FindCached(path, true, format);
    if (out)
        return S_OK;
    return LoadNew(path, IsImageCacheInUse(), out, [&](D3DTexture& made, const ImageData& data) {
        return LogObjectFailure(path, made.LoadPicture(data.Decode().get(), format), kMissingPath);
    });
}

HRESULT D3DTexture::LoadCubeFile(std::u16string_view path, std::shared_ptr<D3DTexture>& out)
{
    const std::shared_ptr<D3DTexture> previous = out;
    out = FindCached(path, true);
    if (out)
        return S_OK;
    // The image cache would keep only one of the six faces.
    return LoadNew(path, false, out, [](D3DTexture& made, const ImageData& data) {
        return made.CreateCubeTex(data.file);
    });
}

HRESULT D3DTexture::CreateNew(std::shared_ptr<D3DTexture>& out, std::uint32_t width,
                              std::uint32_t height, D3DFORMAT format)
{
    out = std::make_shared<D3DTexture>();
    return KeepIfMade(out, out->Create(width, height, format));
}

HRESULT D3DTexture::CreateFromMemory(std::span<const std::uint8_t> file,
                                     std::shared_ptr<D3DTexture>& out, D3DFORMAT format)
{
    out = std::make_shared<D3DTexture>();
    return KeepIfMade(out, out->LoadFromMemory(file, format));
}

std::shared_ptr<D3DTexture> D3DTexture::FindCached(std::u16string_view path, bool skipCreated,
                                                   D3DFORMAT format)
{
    const std::lock_guard lock(GraphicsLock());
    for (auto [entry, end] = PathIndex().equal_range(PicturePathKey(path)); entry != end; ++entry) {
        D3DTexture& candidate = *entry->second;
        const bool skipped = (skipCreated && (candidate.flags & kCreatedEmpty)) ||
                             (format != D3DFMT_UNKNOWN && format != candidate.format);
        // One that another thread is about to destroy cannot be shared any more.
        if (auto shared = skipped ? nullptr : candidate.weak_from_this().lock())
            return shared;
    }
    return nullptr;
}

void D3DTexture::ReleaseAll()
{
    const std::lock_guard lock(GraphicsLock());
    for (D3DTexture* living : LiveList<D3DTexture>::All()) {
        living->texture.reset();
        living->pendingImages.clear();
        living->SetPath({});
    }
}

HRESULT D3DTexture::Create(std::uint32_t width, std::uint32_t height, D3DFORMAT wanted)
{
    texture.reset();
    flags = kCreatedEmpty;
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device)
        return E_FAIL;
    if (wanted == D3DFMT_UNKNOWN)
        wanted = device->GetBackBuffer()->format();
    auto image = device->CreateTexture(width, height, wanted);
    if (!image)
        return LogDeviceFailure("D3DTexture::Create", D3DERR_INVALIDCALL);
    Adopt(std::move(image), width, height);
    return S_OK;
}

HRESULT D3DTexture::LoadFromMemory(std::span<const std::uint8_t> file, D3DFORMAT wanted,
                                   std::u16string_view errorName)
{
    const platform::Image picture = platform::DecodeImage(file);
    return LogObjectFailure(errorName, LoadPicture(&picture, wanted), kMissingPath);
}

HRESULT D3DTexture::CreateCubeTex(std::span<const std::uint8_t> file)
{
    return LogDeviceFailure("D3DTexture::CreateCubeTex(memory)",
                            LoadFaces(platform::DecodeCubeImage(file), D3DFMT_UNKNOWN));
}

HRESULT D3DTexture::Load(const ImageData& data, const RECT* destination)
{
    return CopyIn(data.Decode().get(), destination);
}

HRESULT D3DTexture::LoadFileAt(std::u16string_view picturePath, int x, int y)
{
    const ImageData data = ReadImageData(picturePath, IsImageCacheInUse());
    if (data.empty())
        return E_FAIL;
    const auto picture = data.Decode();
    const RECT destination = picture ? PlacedAt(*picture, x, y) : RECT();
    return CopyIn(picture.get(), &destination);
}

HRESULT D3DTexture::QueueFileAt(std::u16string_view picturePath, int x, int y)
{
    const ImageData data = ReadImageData(picturePath, IsImageCacheInUse());
    if (data.empty())
        return E_FAIL;
    const auto picture = data.Decode();
    if (!picture)
        return LogObjectFailure(picturePath, D3DXERR_INVALIDDATA, kMissingPath);
    const std::lock_guard lock(GraphicsLock());
    pendingImages.push_back({{.decoded = picture}, PlacedAt(*picture, x, y)});
    return S_OK;
}

HRESULT D3DTexture::ColorFill(const RECT* rect, D3DCOLOR colour)
{
    return texture ? texture->Fill(rect, colour) : E_FAIL;
}

bool D3DTexture::SetPath(std::u16string_view newPath)
{
    const std::lock_guard lock(GraphicsLock());
    path_ = newPath;
    std::u16string key = path_.empty() ? std::u16string() : PicturePathKey(path_);
    if (key != pathKey_) {
        const auto [first, end] = PathIndex().equal_range(pathKey_);
        const auto own =
            std::find_if(first, end, [&](auto& entry) { return entry.second == this; });
        if (own != end)
            PathIndex().erase(own);
        pathKey_ = std::move(key);
        if (!pathKey_.empty())
            PathIndex().emplace(pathKey_, this);
    }
    return !path_.empty();
}

HRESULT D3DTexture::LoadPicture(const platform::Image* picture, D3DFORMAT wanted)
{
    const bool decoded = picture && !picture->empty();
    return LoadFaces({picture, decoded ? 1u : 0u}, wanted);
}

HRESULT D3DTexture::LoadFaces(std::span<const platform::Image> faces, D3DFORMAT wanted)
{
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device)
        return E_FAIL;
    if (faces.empty())
        return D3DXERR_INVALIDDATA;

    const platform::Image& first = faces.front();
    const bool cube = faces.size() == platform::kCubeFaceCount;
    const D3DFORMAT chosen = TextureFormatFor(first, wanted);
    auto image = cube ? device->CreateCubeTexture(Reduced(first.width), chosen, texture_mip_levels)
                      : device->CreateTexture(Reduced(first.width), Reduced(first.height), chosen,
                                              texture_mip_levels);
    if (!image)
        return D3DERR_OUTOFVIDEOMEMORY;
    for (std::size_t face = 0; face < faces.size(); ++face) {
        if (const HRESULT result = WriteScaled(*image, faces[face], image->bounds(), face);
            FAILED(result))
            return result;
    }
    flags = cube ? flags | kCube : flags & ~kCube;
    Adopt(std::move(image), first.width, first.height);
    return S_OK;
}

HRESULT D3DTexture::CopyIn(const platform::Image* picture, const RECT* destination)
{
    constexpr const char* kOperation = "D3DTexture::Load";
    if (!texture)
        return LogDeviceFailure(kOperation, E_FAIL);
    if (!picture)
        return LogDeviceFailure(kOperation, D3DXERR_INVALIDDATA);
    const RECT area = destination ? *destination : texture->bounds();
    if (intersection(area, texture->bounds()).empty())
        return LogDeviceFailure(kOperation, D3DERR_INVALIDCALL);
    return LogDeviceFailure(kOperation, WriteScaled(*texture, *picture, area));
}

void D3DTexture::Adopt(std::shared_ptr<platform::Texture> image, std::uint32_t pictureWidth,
                       std::uint32_t pictureHeight)
{
    texture = std::move(image);
    format = texture->format();
    textureWidth = usedWidth = texture->width();
    textureHeight = usedHeight = texture->height();
    sourceWidth = pictureWidth;
    sourceHeight = pictureHeight;
}
