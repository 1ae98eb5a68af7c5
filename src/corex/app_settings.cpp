#include "corex/app_settings.h"

#include "corex/registry.h"

#include <algorithm>
#include <cmath>

AppSettingValues AppSettings;

namespace {

constexpr std::u16string_view section = u"main";
constexpr std::u16string_view window_color_name = u"WndColorHSV";

/// Volume levels to a factor of ten in gain.
constexpr double levels_per_decade = 3320.0;
constexpr int design_font_height = 25;

using Values = AppSettingValues;

// clang-format off
constexpr Setting Values::* stored_settings[] = {
    &Values::Fullscreen, &Values::Fullcolor, &Values::ScreenWidth, &Values::ScreenHeight,
    &Values::RefreshRate, &Values::DisplayAdapter, &Values::Vsync, &Values::HWCursor,
    &Values::DwmComposition, &Values::D3D9On12, &Values::DevType, &Values::DrawMode,
    &Values::DepthFormat,

    &Values::ShaderEnable, &Values::MipMap, &Values::FieldReduce, &Values::CharReduce,
    &Values::TextureFilterMin, &Values::TextureFilterMag, &Values::EnableImageCache,
    &Values::LimitDifferenceCG, &Values::ShadowEnable, &Values::GlareEnable, &Values::BumpEnable,
    &Values::ReflectLevel,

    &Values::MasterVolume, &Values::MusicVolume, &Values::SoundVolume, &Values::VoiceVolume,
    &Values::BackVolume, &Values::MasterMute, &Values::MusicMute, &Values::SoundMute,
    &Values::VoiceMute, &Values::BackMute, &Values::VoicePower, &Values::VoiceSkip,

    &Values::MsgSkipUnseen, &Values::MsgSkipLowCancel, &Values::MsgUseRuby, &Values::TextSpeed,
    &Values::MsgAutoInterval, &Values::MsgAutoUnit, &Values::MsgAutoNoVoiceToSkip,
    &Values::MsgAlreadyColor, &Values::MsgBtnAutoHide, &Values::WndColor, &Values::AdvEffectEnable,
    &Values::HSceneSkip, &Values::MovieSkip, &Values::EvrMode2, &Values::StaffSkip,

    &Values::BtlSkipEnable, &Values::BtlTextVisible, &Values::BtlReopen, &Values::BtlExclamation,
    &Values::BtlSortMode,

    &Values::WheelEnable, &Values::PadEnable, &Values::PadState, &Values::CursorAutoMove,
    &Values::CursorSpeed, &Values::CursorImage, &Values::BalloonEnable, &Values::BalloonTime,
    &Values::WindowDisguiseType, &Values::FullScreenDisguiseType, &Values::PauseInactive,
    &Values::CaptureFormat, &Values::FpsVisible,

    &Values::Language, &Values::ConnectNetwork, &Values::AutoUpdate, &Values::SafetyQuit,
    &Values::SafetyPause,
};
// clang-format on

void keep_within(Setting& setting, int low, int high)
{
    if (setting < low || setting > high)
        setting = setting.default_value();
}

HsvColor clamped(const HsvColor& color)
{
    return {std::clamp(color.hue, 0, 359), std::clamp(color.saturation, 0, 255),
            std::clamp(color.value, 0, 255), std::clamp(color.alpha, 0, 255)};
}

double channel_gain(const Values& values, int volume, int mute, int gain)
{
    if (values.MasterMute || mute)
        return 0.0;
    return std::clamp(static_cast<double>(volume) * values.MasterVolume * gain / 1e6, 0.0, 1.0);
}

int music_level_of(const Values& values, int gain)
{
    // Percentages make exact levels, which binary fractions would miss by a hair.
    constexpr double hair = 1e-6;
    const double linear = channel_gain(values, values.MusicVolume, values.MusicMute, gain);
    return static_cast<int>(linear * max_volume_level + hair);
}

int level_of(const Values& values, int volume, int mute, int gain)
{
    return LinearToVolumeLevel(channel_gain(values, volume, mute, gain));
}

} // namespace

bool Setting::is_stored() const
{
    return RegValueExists(section, name_);
}

bool Setting::load()
{
    const auto stored = RegReadInt(section, name_);
    value_ = stored.value_or(value_);
    return stored.has_value();
}

void Setting::store() const
{
    RegWriteIntIfChanged(value_, default_, section, name_);
}

void Setting::store_always() const
{
    RegWriteValue(section, name_, value_);
}

void Setting::store_from_reserve() const
{
    RegWriteValueFromReserve(section, name_, value_);
}

void Setting::reset()
{
    value_ = default_;
    RegDeleteValue(section, name_);
}

std::uint32_t HsvToArgb(const HsvColor& color)
{
    const auto [hue, s, v, alpha] = clamped(color);
    const int f = hue % 60;
    const int p = (255 - s) * v / 255;
    const int q = (15300 - f * s) * v / 15300;
    const int t = ((f - 60) * s + 15300) * v / 15300;
    const int sectors[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    const auto [red, green, blue] = sectors[hue / 60];
    return static_cast<std::uint32_t>(alpha) << 24 |
           static_cast<std::uint32_t>(red << 16 | green << 8 | blue);
}

HsvColor ArgbToHsv(std::uint32_t argb)
{
    const auto byte_at = [argb](int shift) { return static_cast<int>(argb >> shift & 0xFF); };
    const int red = byte_at(16);
    const int green = byte_at(8);
    const int blue = byte_at(0);
    const int value = std::max({red, green, blue});
    const int spread = value - std::min({red, green, blue});
    if (spread == 0)
        return {0, 0, value, byte_at(24)};

    const int hue = value == red     ? 60 * (green - blue) / spread
                    : value == green ? 120 + 60 * (blue - red) / spread
                                     : 240 + 60 * (red - green) / spread;
    return {(hue + 360) % 360, 255 * spread / value, value, byte_at(24)};
}

void AppSettingValues::load()
{
    for (const auto setting : stored_settings)
        (this->*setting).load();

    for (Setting* volume : {&SoundVolume, &MusicVolume, &VoiceVolume, &BackVolume})
        keep_within(*volume, 0, 100);

    // These divide, or size the back buffer.
    constexpr int largest_screen_side = 16384;
    keep_within(CursorSpeed, 1, 4);
    keep_within(ScreenWidth, 1, largest_screen_side);
    keep_within(ScreenHeight, 1, largest_screen_side);

    if (RegReadValue(section, window_color_name, WndColorHSV)) {
        WndColorHSV = clamped(WndColorHSV);
        WndColor = static_cast<std::int32_t>(HsvToArgb(WndColorHSV));
    } else {
        WndColorHSV = ArgbToHsv(static_cast<std::uint32_t>(WndColor));
    }

    windowed = !Fullscreen;
    update_levels();
}

void AppSettingValues::store_window_color() const
{
    WndColor.store();
    if (WndColorHSV == Values{}.WndColorHSV && !RegValueExists(section, window_color_name))
        return;
    byte_writer_t writer;
    writer.write(WndColorHSV);
    RegWriteValue(section, window_color_name, byte_view_t(writer.data()));
}

void AppSettingValues::update_levels()
{
    music_level = music_level_of(*this, 100);
    sound_level = level_of(*this, SoundVolume, SoundMute, 100);
    voice_level = level_of(*this, VoiceVolume, VoiceMute, 100);
    back_level = level_of(*this, BackVolume, BackMute, 100);
}

void AppSettingValues::fix_display()
{
    const double width = ScreenWidth;
    const double height = ScreenHeight;
    aspect = height > 0 ? width / height : 16.0 / 9.0;
    display_aspect = static_cast<float>(aspect);
    display_scale = std::min(width / design_width, height / design_height);
    BaseFontHeight = static_cast<int>(display_scale * design_font_height);

    const auto view_width = static_cast<int>(std::lround(design_width * display_scale));
    const auto view_height = static_cast<int>(std::lround(design_height * display_scale));
    const int left = (ScreenWidth - view_width) / 2;
    const int top = (ScreenHeight - view_height) / 2;
    view_rect = {left, top, left + view_width, top + view_height};
}

int LinearToVolumeLevel(double gain)
{
    if (!(gain > 0.0))
        return 0;
    const double level = max_volume_level + levels_per_decade * std::log10(gain);
    return static_cast<int>(std::clamp<double>(level, 0, max_volume_level));
}

double VolumeLevelToLinear(int level)
{
    if (level <= 0)
        return 0.0;
    return std::pow(10.0,
                    (std::min(level, max_volume_level) - max_volume_level) / levels_per_decade);
}

int MusicLevel(int gain)
{
    return music_level_of(AppSettings, gain);
}

int SoundLevel(int gain)
{
    return level_of(AppSettings, AppSettings.SoundVolume, AppSettings.SoundMute, gain);
}

int VoiceLevel(int gain)
{
    return level_of(AppSettings, AppSettings.VoiceVolume, AppSettings.VoiceMute, gain);
}

int BackLevel(int gain)
{
    return level_of(AppSettings, AppSettings.BackVolume, AppSettings.BackMute, gain);
}
