#include "system/display_settings.h"

#include "core/screen_mode.h"
#include "corex/app_settings.h"
#include "corex/format.h"
#include "corex/language/catalog.h"

#include <algorithm>
#include <cmath>
#include <set>

display_choice_t DisplayChoice;

namespace {

constexpr int not_available_text = 93, wider_text = 78, taller_text = 79;
constexpr double standard_aspect = 16.0 / 9.0;

/// Takes the stored value, or the default without one.
void read(Setting& setting)
{
    setting = setting.default_value();
    setting.load();
}

void fix_aspect()
{
    AppSettings.aspect =
        AppSettings.ScreenHeight > 0
            ? static_cast<double>(AppSettings.ScreenWidth) / AppSettings.ScreenHeight
            : standard_aspect;
}

bool has_size(const display_mode_list_t& list, std::uint32_t width, std::uint32_t height,
              std::optional<std::uint32_t> adapter = std::nullopt)
{
    return std::ranges::any_of(list, [&](const display_mode_entry_t& entry) {
        return entry.mode.Width == width && entry.mode.Height == height &&
               (!adapter || entry.adapter == *adapter);
    });
}

/// The best entry: the largest scale, then the taller, the wider, the lower adapter, the faster.
std::uint32_t best_adapter_of(const display_mode_list_t& list)
{
    const auto better = [](const display_mode_entry_t& a, const display_mode_entry_t& b) {
        const auto rank = [](const display_mode_entry_t& e) {
            return std::tuple(display_mode_key(e.mode), e.mode.Height, e.mode.Width,
                              -static_cast<std::int64_t>(e.adapter), e.mode.RefreshRate);
        };
        return rank(a) < rank(b);
    };
    const auto best = std::ranges::max_element(list, better);
    return best == list.end() ? 0 : best->adapter;
}

void add_window_sizes(display_mode_list_t& list, std::uint32_t rate)
{
    const auto add = [&](std::uint32_t width, std::uint32_t height) {
        list.push_back({{width, height, rate, DisplayChoice.format}, 0});
    };
    const D3DDISPLAYMODE& desktop = DisplayChoice.desktop;
    if (!has_size(list, design_width, design_height)) {
        if (desktop.Width >= design_width && desktop.Height >= design_height) {
            add(design_width, design_height);
        } else {
            if (!has_size(list, 800, 600))
                add(800, 600);
            if (AppSettings.ScreenWidth >= design_width ||
                AppSettings.ScreenHeight >= design_height) {
                AppSettings.ScreenWidth = 800;
                AppSettings.ScreenHeight = 600;
                AppSettings.aspect = 4.0 / 3.0;
            }
        }
    }
    const SIZE standard = GetStandardWindowSize();
    const auto width = static_cast<std::uint32_t>(standard.cx);
    const auto height = static_cast<std::uint32_t>(standard.cy);
    if (!has_size(list, width, height))
        add(width, height);
}

/// The nearest offered mode that does not exceed the configured one, else the desktop.
display_mode_entry_t nearest_offered_mode(const display_mode_list_t& list)
{
    const auto width = static_cast<std::uint32_t>(AppSettings.ScreenWidth);
    const auto height = static_cast<std::uint32_t>(AppSettings.ScreenHeight);
    display_mode_entry_t candidate{};
    for (const display_mode_entry_t& entry : list)
        if ((candidate.mode.Width < width && entry.mode.Width > candidate.mode.Width) ||
            (candidate.mode.Height < height && entry.mode.Height > candidate.mode.Height))
            candidate = entry;
    if (candidate.mode.Width == 0 || candidate.mode.Height == 0)
        candidate = {
            {DisplayChoice.desktop.Width, DisplayChoice.desktop.Height, 0, DisplayChoice.format},
            0};
    return candidate;
}

void replace_configured_mode(const display_mode_list_t& list)
{
    const display_mode_entry_t candidate = nearest_offered_mode(list);
    AppSettings.ScreenWidth = static_cast<std::int32_t>(candidate.mode.Width);
    AppSettings.ScreenHeight = static_cast<std::int32_t>(candidate.mode.Height);
    AppSettings.RefreshRate = static_cast<std::int32_t>(candidate.mode.RefreshRate);
    AppSettings.DisplayAdapter = static_cast<std::int32_t>(candidate.adapter);
    fix_aspect();
}

/// A window of a size that the list does not offer, one beyond the desktop above all, could not
/// be made: it takes the nearest offered size, as a full-screen mode does, and keeps its adapter
/// and refresh rate.
void replace_configured_size(const display_mode_list_t& list)
{
    if (list.empty())
        return;
    const display_mode_entry_t candidate = nearest_offered_mode(list);
    AppSettings.ScreenWidth = static_cast<std::int32_t>(candidate.mode.Width);
    AppSettings.ScreenHeight = static_cast<std::int32_t>(candidate.mode.Height);
    fix_aspect();
}

bool is_configured(const display_mode_entry_t& entry)
{
    const auto& s = AppSettings;
    if (entry.mode.Width != static_cast<std::uint32_t>(s.ScreenWidth) ||
        entry.mode.Height != static_cast<std::uint32_t>(s.ScreenHeight) ||
        entry.mode.Format != DisplayChoice.format)
        return false;
    return s.windowed || (entry.mode.RefreshRate == static_cast<std::uint32_t>(s.RefreshRate) &&
                          entry.adapter == static_cast<std::uint32_t>(s.DisplayAdapter));
}

void store_mode(const display_mode_entry_t& entry)
{
    auto& s = AppSettings;
    s.ScreenWidth = static_cast<std::int32_t>(entry.mode.Width);
    s.ScreenHeight = static_cast<std::int32_t>(entry.mode.Height);
    s.RefreshRate = static_cast<std::int32_t>(entry.mode.RefreshRate);
    s.DisplayAdapter = static_cast<std::int32_t>(entry.adapter);
    for (const Setting* each : {&s.ScreenWidth, &s.ScreenHeight, &s.RefreshRate, &s.DisplayAdapter})
        each->store_always();
    fix_aspect();
}

void forget_size()
{
    const SIZE standard = GetStandardWindowSize();
    AppSettings.ScreenWidth.reset();
    AppSettings.ScreenHeight.reset();
    AppSettings.ScreenWidth = standard.cx;
    AppSettings.ScreenHeight = standard.cy;
    fix_aspect();
}

} // namespace

void RefreshDisplaySettings()
{
    auto& s = AppSettings;
    read(s.Fullscreen);
    s.windowed = s.Fullscreen == 0;
    read(s.Vsync);
    s.HWCursor.load();
    s.ShaderEnable.load();
    s.WheelEnable.load();
    read(s.DrawMode);

    const std::vector<platform::display_t> adapters = display_source()();
    DisplayChoice.desktop = {};
    for (const D3DDISPLAYMODE& mode :
         adapters.empty() ? std::vector<D3DDISPLAYMODE>{} : adapters.front().modes)
        if (mode.Width * mode.Height > DisplayChoice.desktop.Width * DisplayChoice.desktop.Height)
            DisplayChoice.desktop = mode;
    DisplayChoice.format = D3DFMT_X8R8G8B8;

    read(s.RefreshRate);
    read(s.DisplayAdapter);
    s.ScreenWidth.load();
    s.ScreenHeight.load();
    if (s.DisplayAdapter < 0 || static_cast<std::size_t>(s.DisplayAdapter) >= adapters.size()) {
        s.DisplayAdapter = 0;
        s.RefreshRate = 0;
    }
    if (s.windowed) {
        s.DisplayAdapter = 0;
        s.RefreshRate = static_cast<std::int32_t>(DisplayChoice.desktop.RefreshRate);
    } else if (s.RefreshRate == 0) {
        s.RefreshRate = static_cast<std::int32_t>(DisplayChoice.desktop.RefreshRate);
    }
    fix_aspect();

    const SIZE desktop{static_cast<std::int32_t>(DisplayChoice.desktop.Width),
                       static_cast<std::int32_t>(DisplayChoice.desktop.Height)};
    EnumerateDisplayModes(FullScreenModeList, desktop, false, DisplayChoice.format);
    std::ranges::sort(FullScreenModeList, CompareDisplayModes);
    DisplayChoice.best_adapter = best_adapter_of(FullScreenModeList);
    EnumerateDisplayModes(WindowSizeList, desktop, true, DisplayChoice.format);
    if (s.windowed) {
        if (!adapters.empty() || !WindowSizeList.empty())
            add_window_sizes(WindowSizeList, static_cast<std::uint32_t>(s.RefreshRate));
        std::ranges::sort(WindowSizeList, CompareDisplayModes);
        DisplayChoice.resolutions = WindowSizeList;
        if (std::ranges::none_of(DisplayChoice.resolutions, is_configured))
            replace_configured_size(DisplayChoice.resolutions);
    } else {
        DisplayChoice.resolutions = FullScreenModeList;
        if (std::ranges::none_of(DisplayChoice.resolutions, is_configured))
            replace_configured_mode(DisplayChoice.resolutions);
    }

    DisplayChoice.selected.reset();
    for (std::size_t i = 0; i < DisplayChoice.resolutions.size(); ++i)
        if (is_configured(DisplayChoice.resolutions[i])) {
            DisplayChoice.selected = i;
            break;
        }
    read(s.FieldReduce);
    read(s.CharReduce);
    read(s.DepthFormat);
}

std::vector<std::uint32_t> full_screen_adapters()
{
    std::set<std::uint32_t> adapters;
    for (const display_mode_entry_t& entry : FullScreenModeList)
        adapters.insert(entry.adapter);
    return {adapters.begin(), adapters.end()};
}

std::u16string resolution_item_text(const display_mode_entry_t& entry)
{
    const auto text = [](int number) {
        return std::u16string(catalog_text(catalog_t::system, number));
    };
    const auto width = static_cast<int>(entry.mode.Width),
               height = static_cast<int>(entry.mode.Height);
    std::u16string item;
    if (AppSettings.windowed) {
        item = format_text(u"%4d x %4d", width, height);
        if (!has_size(FullScreenModeList, entry.mode.Width, entry.mode.Height, 0u))
            item += format_text(u" (%s)", text(not_available_text));
    } else if (full_screen_adapters().size() > 1) {
        item = format_text(u"#%d  %4d x %4d %dHz", static_cast<int>(entry.adapter) + 1, width,
                           height, static_cast<int>(entry.mode.RefreshRate));
    } else {
        item =
            format_text(u"%4d x %4d %dHz", width, height, static_cast<int>(entry.mode.RefreshRate));
    }
    const double aspect = static_cast<double>(width) / height;
    if (aspect > standard_aspect + 0.01)
        item += format_text(u" (%s)", text(wider_text));
    else if (aspect < standard_aspect - 0.01)
        item += format_text(u" (%s)", text(taller_text));
    return item;
}

void choose_resolution(std::size_t index)
{
    if (index < DisplayChoice.resolutions.size())
        store_mode(DisplayChoice.resolutions[index]);
}

void choose_highest_resolution(std::uint32_t adapter)
{
    display_mode_entry_t chosen{};
    bool found = false;
    for (const display_mode_entry_t& entry : FullScreenModeList)
        if (entry.adapter == adapter) {
            chosen = entry;
            found = true;
        }
    if (!found) {
        const RECT monitor = GetMonitorRect(adapter);
        chosen = {{static_cast<std::uint32_t>(monitor.right - monitor.left),
                   static_cast<std::uint32_t>(monitor.bottom - monitor.top),
                   DisplayChoice.desktop.RefreshRate, DisplayChoice.format},
                  adapter};
    }
    AppSettings.Fullscreen = 1;
    AppSettings.Fullscreen.store_always();
    store_mode(chosen);
}

void choose_standard_settings()
{
    const SIZE standard = GetStandardWindowSize();
    if (AppSettings.Fullscreen.is_stored()) {
        AppSettings.Fullscreen = 0;
        AppSettings.Fullscreen.store_always();
    }
    store_mode({{static_cast<std::uint32_t>(standard.cx), static_cast<std::uint32_t>(standard.cy),
                 0, DisplayChoice.format},
                0});
}

void restore_resolution()
{
    forget_size();
    AppSettings.RefreshRate.reset();
    AppSettings.DisplayAdapter.reset();
}

void choose_full_screen(bool full_screen)
{
    auto& s = AppSettings;
    s.Fullscreen = full_screen ? 1 : 0;
    s.windowed = !full_screen;
    if (s.windowed && (s.ScreenWidth >= static_cast<std::int32_t>(DisplayChoice.desktop.Width) ||
                       s.ScreenHeight >= static_cast<std::int32_t>(DisplayChoice.desktop.Height))) {
        forget_size();
        s.DisplayAdapter.reset();
    }
    s.Fullscreen.store();
}

void reset_display_settings()
{
    auto& s = AppSettings;
    for (Setting* each : {&s.Fullscreen, &s.Fullcolor, &s.DepthFormat, &s.FieldReduce,
                          &s.CharReduce, &s.HWCursor, &s.Vsync, &s.ShaderEnable, &s.WheelEnable,
                          &s.MipMap, &s.DwmComposition, &s.D3D9On12, &s.MovieSkip, &s.EvrMode2})
        each->reset();
    s.ShaderEnable = s.WheelEnable = s.MipMap = s.DwmComposition = 1;
    s.D3D9On12 = s.MovieSkip = s.EvrMode2 = 0;
    restore_resolution();
    for (Setting* each : {&s.DrawMode, &s.DepthFormat, &s.FieldReduce, &s.CharReduce}) {
        *each = 0;
        each->store_always();
    }
}
