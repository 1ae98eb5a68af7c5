// The compiler of the animation scripts that sprite files carry as text: "s100p1-4,7m10,0" shows
// the patterns 1, 2, 3, 4 and 7 for 100 ms each while moving 10 pixels to the right.

#include "adv/sprite/sprite_data.h"

#include "corex/code_page.h"
#include "corex/files/file_names.h"
#include "corex/numbers.h"
#include "device/sound/direct_sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

/// The compiled animations of one file, with their names and sizes, fill at most this.
constexpr std::size_t kCompiledLimit = 0x10000;
constexpr std::size_t kMaxSounds = 64;
constexpr std::size_t kMaxSoundName = 255;
constexpr std::uint32_t kSoundFlags = DSBCAPS_CTRLVOLUME | DSBCAPS_LOCSOFTWARE;
constexpr std::int64_t kLastPattern = SpriteOp::kFirstControl - 1;
constexpr int kLetters = 26;

/// What stops a file from loading.
struct compile_fault_t {
    std::string why;
};

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// The bytes of a block besides its operations: its size, and its name padded to an even length.
std::size_t block_overhead(const std::string& name)
{
    return 2 + ((name.size() + 2) & ~std::size_t{1});
}

/// Reads one script into one record.
class script_compiler_t {
public:
    script_compiler_t(std::string_view text, bool is3D, SpriteData& data, std::size_t& used)
        : text_(text), is3D_(is3D), data_(data), used_(used)
    {
    }

    void compile(AnimationRecord& record)
    {
        record_ = &record;
        used_ += block_overhead(record.name) + 2; // and the end marker
        check_room();
        bool aborted = false;
        while (!at_end() && !aborted)
            aborted = !top_level();
        if (aborted) {
            used_ -= record.operations.size() * 2;
            record.operations.clear();
        }
        record.operations.push_back(SpriteOp::kEnd);
    }

private:
    bool at_end() const { return at_ >= text_.size(); }
    char peek() const { return at_end() ? '\0' : text_[at_]; }

    /// One command; false for a character that is none.
    bool top_level()
    {
        const auto c = static_cast<unsigned char>(peek());
        if (c <= 0x20 || c == ',') {
            ++at_;
            return true;
        }
        ++at_;
        switch (lower(static_cast<char>(c))) {
        case 's':
            frameMs_ = low_word(number());
            emit(SpriteOp::kFrameTime);
            emit(frameMs_);
            return true;
        case 'p': frame_list(); return true;
        case 'm': move(); return true;
        default: --at_; return false;
        }
    }

    /// A number of digits and points, with an optional leading "-". A point takes the next
    /// character as a digit, whatever it is.
    double number()
    {
        bool negative = false;
        if (peek() == '-') {
            negative = true;
            ++at_;
        }
        double value = 0;
        double fraction = 0; // the weight of the next digit once the point is passed
        while (!at_end() && (is_digit(peek()) || peek() == '.')) {
            if (peek() == '.') {
                ++at_;
                if (at_end())
                    break;
                fraction = fraction == 0 ? 0.1 : fraction;
            }
            const double digit = static_cast<unsigned char>(text_[at_++]) - '0';
            if (fraction == 0) {
                value = value * 10 + digit;
            } else {
                value += digit * fraction;
                fraction /= 10;
            }
        }
        return negative ? -value : value;
    }

    static double whole(double value) { return std::isfinite(value) ? std::trunc(value) : 0.0; }

    /// The low 16 bits of the whole number, as a frame time or a step of a 2D move takes it.
    static std::uint16_t low_word(double value)
    {
        return static_cast<std::uint16_t>(real_to_int64(std::clamp(whole(value), -1e15, 1e15)));
    }

    void frame_list()
    {
        emit(SpriteOp::kList);
        std::int64_t last = 0;
        for (;;) {
            const char c = peek();
            if (c == ',' || c == ' ') {
                ++at_;
            } else if (is_digit(c) || c == '.') {
                last = pattern_number(number());
                emit_pattern(last);
            } else if (c == '-') {
                ++at_;
                const std::int64_t to = pattern_number(number());
                // Only the patterns of the range are shown, however far it reaches.
                const std::int64_t end = std::min(to, kLastPattern);
                for (std::int64_t pattern = std::max<std::int64_t>(last + 1, 0); pattern <= end;
                     ++pattern)
                    emit_pattern(pattern);
                last = to;
            } else if (c == '(') {
                ++at_;
                sound();
            } else if (const char letter = lower(c); letter >= 'a' && letter <= 'z' &&
                                                     letter != 's' && letter != 'p' &&
                                                     letter != 'm' && letter != 'n') {
                ++at_;
                emit(SpriteOp::kEvent);
                emit(static_cast<std::uint16_t>(letter - 'a'));
            } else {
                emit(SpriteOp::kListEnd);
                return;
            }
        }
    }

    static std::int64_t pattern_number(double value)
    {
        return real_to_int64(std::clamp(whole(value), -1e15, 1e15));
    }

    /// Numbers past the patterns would read as operations, so they show nothing.
    void emit_pattern(std::int64_t pattern)
    {
        if (pattern < 0 || pattern > kLastPattern)
            return;
        emit(static_cast<std::uint16_t>(pattern));
        record_->durationMs += frameMs_;
        ++record_->frameCount;
    }

    void sound()
    {
        const std::size_t close = text_.find(')', at_);
        if (close == std::string_view::npos || close - at_ > kMaxSoundName)
            throw compile_fault_t{"a sound's name has no end"};
        const std::string_view name = text_.substr(at_, close - at_);
        at_ = close + 1;
        if (data_.sounds.size() >= kMaxSounds || !DirectSound::instance())
            return;
        DSSoundPtr sound;
        const std::u16string path = CreateFileName(file_row::sound, to_wide(name, CP_THREAD_ACP));
        if (FAILED(DirectSound::CreateWaveBuffer(path, sound, kSoundFlags)) || !sound)
            return;
        emit(SpriteOp::kSound);
        emit(static_cast<std::uint16_t>(data_.sounds.size()));
        data_.sounds.push_back(std::move(sound));
    }

    void move()
    {
        emit(SpriteOp::kMove);
        const int axes = is3D_ ? 3 : 2;
        for (int axis = 0; axis < axes; ++axis) {
            if (axis > 0)
                while (peek() == ',' || peek() == ' ')
                    ++at_;
            const double value = number();
            if (is3D_) {
                constexpr double kLongest = std::numeric_limits<float>::max();
                const double finite = std::isfinite(value) ? value : 0.0;
                const auto step = static_cast<float>(std::clamp(finite, -kLongest, kLongest));
                std::uint16_t words[2];
                std::memcpy(words, &step, sizeof(step));
                emit(words[0]);
                emit(words[1]);
            } else {
                emit(low_word(value));
            }
        }
    }

    void emit(std::uint16_t word)
    {
        record_->operations.push_back(word);
        used_ += 2;
        check_room();
    }

    void check_room() const
    {
        if (used_ > kCompiledLimit)
            throw compile_fault_t{"its animations compile to more than 64 KiB"};
    }

    std::string_view text_;
    std::size_t at_ = 0;
    bool is3D_;
    SpriteData& data_;
    std::size_t& used_;
    AnimationRecord* record_ = nullptr;
    std::uint16_t frameMs_ = kDefaultSpriteFrameMs;
};

std::string upper_ascii(std::string_view name)
{
    std::string upper(name);
    for (char& c : upper)
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return upper;
}

} // namespace

std::shared_ptr<SpriteData> SpriteData::Compile(const SpriteFile& file, std::string& fault)
{
    auto data = std::make_shared<SpriteData>();
    data->is3D = file.is3D;
    data->pointLists = file.pointLists;
    data->cells = file.cells;
    for (const SpriteFile::Texture& texture : file.textures)
        data->textures.push_back({nullptr, texture.blendKind});

    std::size_t used = 0;
    data->animations.resize(file.animations.size());
    try {
        for (std::size_t i = 0; i < file.animations.size(); ++i) {
            AnimationRecord& record = data->animations[i];
            record.name = file.animations[i].name;
            script_compiler_t(file.animations[i].script, file.is3D, *data, used).compile(record);
            data->animationsByName_.try_emplace(upper_ascii(record.name), static_cast<int>(i));
        }
    } catch (const compile_fault_t& failure) {
        fault = failure.why;
        return nullptr;
    }
    return data;
}

int SpriteData::FindAnimation(std::string_view animation) const
{
    constexpr std::size_t kLongestName = 255;
    if (animation.size() > kLongestName)
        return -1;
    const auto found = animationsByName_.find(upper_ascii(animation));
    return found == animationsByName_.end() ? -1 : found->second;
}
