#include "support/device/graphics_fixture.h"

#include "corex/log.h"
#include "device/graphics/application.h"
#include "device/graphics/texture.h"

#include <fstream>
#include <stdexcept>

HeadlessGraphics::HeadlessGraphics(int width, int height)
    : context_(open_headless_context())
{
    open_device(*context_, width, height);
}

HeadlessGraphics::HeadlessGraphics(platform::GraphicsContext& context, int width, int height)
{
    open_device(context, width, height);
}

std::unique_ptr<platform::GraphicsContext> HeadlessGraphics::open_headless_context()
{
    std::string error;
    auto context = platform::CreateHeadlessContext(error);
    if (!context)
        throw std::runtime_error(error);
    return context;
}

void HeadlessGraphics::open_device(platform::GraphicsContext& context, int width, int height)
{
    D3DPRESENT_PARAMETERS parameters;
    parameters.BackBufferWidth = width;
    parameters.BackBufferHeight = height;
    const log_silence_t no_adapter_report;
    if (!D3DApplication::Create(context) || FAILED(D3DApp::SetDevice(&parameters))) {
        D3DApplication::Destroy();
        throw std::runtime_error("The graphics device could not be created.");
    }
}

HeadlessGraphics::~HeadlessGraphics()
{
    D3DApplication::Destroy();
}

platform::GraphicsDevice& HeadlessGraphics::device() const
{
    return D3DApp::Device();
}

void HeadlessGraphics::clear(D3DCOLOR colour) const
{
    device().Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, colour);
}

platform::Image HeadlessGraphics::frame() const
{
    return device().GetBackBuffer()->Read();
}

D3DCOLOR HeadlessGraphics::pixel(int x, int y) const
{
    const platform::Image one = device().GetBackBuffer()->Read({x, y, x + 1, y + 1});
    return one.pixels.empty() ? 0 : one.pixels[0];
}

bool HeadlessGraphics::save_png(const std::string& path) const
{
    const auto bytes = platform::EncodeImage(frame(), platform::ImageFileFormat::Png);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    return !bytes.empty() && file.flush();
}

std::shared_ptr<D3DTexture> HeadlessGraphics::make_texture(const platform::Image& image) const
{
    std::shared_ptr<D3DTexture> made;
    if (SUCCEEDED(D3DTexture::CreateNew(made, image.width, image.height, D3DFMT_A8R8G8B8)))
        made->texture->Write(image);
    return made;
}
