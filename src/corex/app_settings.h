#pragma once

#include "platform/basic_types.h"

#include <cstdint>

/// One 32-bit value of the "main" section of the settings store. It reads and assigns like an
/// int; the store is touched only by the named operations.
class Setting {
public:
    constexpr Setting(const char16_t* name, std::int32_t default_value)
        : name_(name), default_(default_value), value_(default_value)
    {
    }

    constexpr operator std::int32_t() const { return value_; }
    constexpr Setting& operator=(std::int32_t value)
    {
        value_ = value;
        return *this;
    }

    constexpr const char16_t* name() const { return name_; }
    constexpr std::int32_t default_value() const { return default_; }

    /// For the few defaults that are only known at start-up. The value becomes the default too.
    constexpr void set_default(std::int32_t value) { default_ = value_ = value; }

    bool is_stored() const;
    /// Takes the stored value. Without one the value stays, and the result is false.
    bool load();
    /// Stores the value, unless it is the default and nothing is stored yet.
    void store() const;
    /// Stores the value whatever it is.
    void store_always() const;
    /// The same, and on a full disk from the room the settings keep for it.
    void store_from_reserve() const;
    /// Goes back to the default and deletes the stored value.
    void reset();

private:
    const char16_t* name_;
    std::int32_t default_;
    std::int32_t value_;
};

/// A colour as the settings dialog edits it: hue 0..359, the others 0..255.
struct HsvColor {
    std::int32_t hue = 0;
    std::int32_t saturation = 0;
    std::int32_t value = 0;
    std::int32_t alpha = 0;

    bool operator==(const HsvColor&) const = default;
};

std::uint32_t HsvToArgb(const HsvColor& color);
HsvColor ArgbToHsv(std::uint32_t argb);

/// The screen that all layouts are designed for.
inline constexpr int design_width = 1280;
inline constexpr int design_height = 720;

/// Volume levels run from 0 (silence) to this.
inline constexpr int max_volume_level = 10000;

/// Everything the player can set, under the names it is stored with, and what follows from it.
struct AppSettingValues {
    // Display
    Setting Fullscreen{u"Fullscreen", 0};
    Setting Fullcolor{u"Fullcolor", 1};
    Setting ScreenWidth{u"ScreenWidth", design_width};
    Setting ScreenHeight{u"ScreenHeight", design_height};
    Setting RefreshRate{u"RefreshRate", 0}; ///< Hz; 0 is the desktop's
    Setting DisplayAdapter{u"DisplayAdapter", 0};
    Setting Vsync{u"Vsync", 1};
    Setting HWCursor{u"HWCursor", 1};
    Setting DwmComposition{u"DwmComposition", 1};
    Setting D3D9On12{u"D3D9On12", 0};
    Setting DevType{u"DevType", 1};
    Setting DrawMode{u"DrawMode", 0};
    Setting DepthFormat{u"DepthFormat", 0};

    // Picture quality
    Setting ShaderEnable{u"ShaderEnable", 1};
    Setting MipMap{u"MipMap", 1};
    Setting FieldReduce{u"FieldReduce", 0}; ///< texture sizes are divided by 2^level
    Setting CharReduce{u"CharReduce", 0};
    Setting TextureFilterMin{u"TextureFilterMin", 1}; ///< 0 point, 1 linear, n anisotropy 2^(n-1)
    Setting TextureFilterMag{u"TextureFilterMag", 1};
    Setting EnableImageCache{u"EnableImageCache", 1}; ///< off by default below 1 GiB of memory
    Setting LimitDifferenceCG{u"LimitDifferenceCG", 0};
    Setting ShadowEnable{u"ShadowEnable", 1};
    Setting GlareEnable{u"GlareEnable", 1};
    Setting BumpEnable{u"BumpEnable", 1};
    Setting ReflectLevel{u"ReflectLevel", 1};

    // Sound; volumes are percentages
    Setting MasterVolume{u"MasterVolume", 100};
    Setting MusicVolume{u"MusicVolume", 35};
    Setting SoundVolume{u"SoundVolume", 95};
    Setting VoiceVolume{u"VoiceVolume", 100};
    Setting BackVolume{u"BackVolume", 100};
    Setting MasterMute{u"MasterMute", 0};
    Setting MusicMute{u"MusicMute", 0};
    Setting SoundMute{u"SoundMute", 0};
    Setting VoiceMute{u"VoiceMute", 0};
    Setting BackMute{u"BackMute", 0};
    Setting VoicePower{u"VoicePower", 0}; ///< voices are amplified by `voice_power_gain`
    Setting VoiceSkip{u"VoiceSkip", 0};   ///< the next message stops the voice

    // Messages and scenes
    Setting MsgSkipUnseen{u"MsgSkipUnseen", 0};
    Setting MsgSkipLowCancel{u"MsgSkipLowCancel", 0};
    Setting MsgUseRuby{u"MsgUseRuby", 1};
    Setting TextSpeed{u"TextSpeed", 8};                ///< 0 (slowest) to 12 (instant)
    Setting MsgAutoInterval{u"MsgAutoInterval", 1000}; ///< milliseconds a message
    Setting MsgAutoUnit{u"MsgAutoUnit", 60};           ///< milliseconds a character
    Setting MsgAutoNoVoiceToSkip{u"MsgAutoNoVoiceToSkip", 0};
    Setting MsgAlreadyColor{u"MsgAlreadyColor", 0};
    Setting MsgBtnAutoHide{u"MsgBtnAutoHide", 0};
    Setting WndColor{u"WndColor", static_cast<std::int32_t>(0x99FFFFFF)};
    HsvColor WndColorHSV{0, 0, 255, 153}; ///< stored as 16 bytes; wins over `WndColor`
    Setting AdvEffectEnable{u"AdvEffectEnable", 1};
    Setting HSceneSkip{u"HSceneSkip", 1};
    Setting MovieSkip{u"MovieSkip", 0};
    Setting EvrMode2{u"EvrMode2", 0};
    Setting StaffSkip{u"StaffSkip", 0};

    // Battle
    Setting BtlSkipEnable{u"BtlSkipEnable", 0};
    Setting BtlTextVisible{u"BtlTextVisible", 1};
    Setting BtlReopen{u"BtlReopen", 1};
    Setting BtlExclamation{u"BtlExclamation", 1};
    Setting BtlSortMode{u"BtlSortMode", 2};

    // Pointer, pad and window
    Setting WheelEnable{u"WheelEnable", 1};
    Setting PadEnable{u"PadEnable", 1};
    Setting PadState{u"PadState", 0}; ///< 0 automatic, else the pad stored as "PadIdentity"
    Setting CursorAutoMove{u"CursorAutoMove", 1};
    Setting CursorSpeed{u"CursorSpeed", 4}; ///< the divisor of each glide step
    Setting CursorImage{u"CursorImage", 2};
    Setting BalloonEnable{u"BalloonEnable", 1};
    Setting BalloonTime{u"BalloonTime", 500}; ///< milliseconds
    Setting WindowDisguiseType{u"WindowDisguiseType", 2};
    Setting FullScreenDisguiseType{u"FullScreenDisguiseType", 2};
    Setting PauseInactive{u"PauseInactive", 0};
    Setting CaptureFormat{u"CaptureFormat", 2}; ///< of screenshots: 0 BMP, 1 JPEG, 2 PNG
    Setting FpsVisible{u"FpsVisible", 0};

    // Program
    Setting Language{u"Language", 0};
    Setting ConnectNetwork{u"ConnectNetwork", 1};
    Setting AutoUpdate{u"AutoUpdate", 1};
    Setting SafetyQuit{u"SafetyQuit", 0}; ///< stored as 1 while the game runs
    Setting SafetyPause{u"SafetyPause", 0};

    // Channel levels, 0..10000, kept up by `update_levels`
    int music_level = 3500;
    int sound_level = 9926;
    int voice_level = max_volume_level;
    int back_level = max_volume_level;
    float voice_power_gain = 2.0f;

    // The display, fixed by `fix_display`
    bool windowed = true;
    double aspect = 16.0 / 9.0;          ///< of the configured screen; dialogs may change it
    float display_aspect = 16.0f / 9.0f; ///< of the screen the game was started with
    double display_scale = 1.0;          ///< screen pixels to a design pixel
    int BaseFontHeight = 25;
    RECT view_rect{0, 0, design_width, design_height}; ///< the design area, centred on the screen

    /// A pad was asked for, and start-up found one.
    bool pad_in_use = false;

    /// Reads every stored value and mends those that are out of range.
    void load();
    /// Stores the message window's colour in both of its forms.
    void store_window_color() const;
    /// Recomputes the four channel levels from the volumes and mutes.
    void update_levels();
    /// Derives scale, view rectangle and font height from `ScreenWidth` and `ScreenHeight`.
    void fix_display();
};

/// The settings in force. A test starts afresh with `AppSettings = {}`.
extern AppSettingValues AppSettings;

/// The level, 0..10000, at which a sound has the linear gain `gain`.
int LinearToVolumeLevel(double gain);
/// The inverse of `LinearToVolumeLevel`.
double VolumeLevelToLinear(int level);

/// A channel's level under the present volumes and mutes, for a sound of `gain` percent.
/// The music level is linear; the others are logarithmic.
int MusicLevel(int gain);
int SoundLevel(int gain);
int VoiceLevel(int gain);
int BackLevel(int gain);
