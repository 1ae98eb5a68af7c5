// Laying a staff roll out from its records, and drawing it at a moment of its time.

#include "system/staff_roll.h"

#include "corex/app_settings.h"
#include "corex/bytes.h"
#include "corex/code_page.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/language/font_desc.h"
#include "corex/log.h"
#include "corex/numbers.h"
#include "device/font/font.h"
#include "device/graphics/texture.h"
#include "device/sound/music.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

#pragma pack(push, 1)
struct StaffRecord {
    std::int32_t type;
    std::int32_t value;
    char alignment;
    char text[staff_record::text_size];
};
#pragma pack(pop)
static_assert(sizeof(StaffRecord) == staff_record::size);

/// Design-unit heights of the five sizes, and the glyph sheets that suit them.
constexpr std::array<float, staff_font_count> font_heights = {60, 48, 28, 20, 16};
constexpr std::array<std::uint32_t, staff_font_count> font_sheets = {256, 256, 256, 128, 128};
constexpr float margin_units = 10;
constexpr D3DCOLOR shadow_colour = 0xFF808080;
/// How far above the screen a line still counts as shown, in design units.
constexpr double shown_above = 100;

StaffRecord record_at(std::span<const std::uint8_t> file, std::size_t index)
{
    StaffRecord record;
    std::memcpy(&record, file.data() + index * sizeof record, sizeof record);
    return record;
}

std::string record_text(const StaffRecord& record)
{
    return {record.text, strnlen(record.text, sizeof record.text)};
}

bool is_text(std::int32_t type)
{
    return type >= staff_record::first_text && type <= staff_record::last_text;
}

bool is_fixed(std::int32_t type)
{
    return type >= staff_record::fixed_centre && type <= staff_record::fixed_right;
}

double scale()
{
    return AppSettings.display_scale;
}

/// A space of the roll in screen pixels; the fraction is kept, so that a roll times the same at
/// every scale.
double scaled(int value)
{
    return value * scale();
}

/// The height of the whole roll: its lines and spaces, up to its end.
double total_height(const CStaffRoll& roll, std::span<const std::uint8_t> file, std::size_t count)
{
    double height = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const StaffRecord record = record_at(file, i);
        if (is_text(record.type))
            height += roll.line_heights[record.type - staff_record::first_text];
        else if (record.type == staff_record::space || record.type == staff_record::end)
            height += scaled(record.value);
        if (record.type == staff_record::end)
            break;
    }
    return height;
}

/// Walks the records once, keeping the height reached and the time base.
class layout_t {
public:
    layout_t(CStaffRoll& roll, double height) : roll_(roll), total_(height) {}

    void place(const StaffRecord& record)
    {
        if (record.type == staff_record::time_origin)
            origin_ = record.value - static_cast<double>(roll_.music_start);
        else if (record.type == staff_record::duration)
            set_duration(record.value);
        else if (is_text(record.type))
            add_line(record);
        else if (record.type >= staff_record::scrolling_centre && is_image(record.type))
            add_image(record);
        else if (record.type == staff_record::fixed_end)
            end_fixed(record);
        else if (record.type == staff_record::space)
            height_ += scaled(record.value);
        else if (record.type == staff_record::end)
            finish(record);
        else
            LogPrint(u"EndingData Error!");
    }

private:
    static bool is_image(std::int32_t type) { return type <= staff_record::fixed_right; }

    double time_at(double height) const { return duration_ * height / total_ + origin_; }
    double leaving_time() const { return (far_ + height_) * duration_ / total_ + origin_; }

    void set_duration(std::int32_t value)
    {
        duration_ = value;
        if (origin_ < 0) {
            duration_ += origin_;
            origin_ = 0;
        }
    }

    void add_line(const StaffRecord& record)
    {
        const int font = record.type - staff_record::first_text;
        CStaffRoll::Line line{time_at(height_), leaving_time(), font, 0, record_text(record)};
        const D3DFont* face = roll_.fonts[font].get();
        if (face) {
            const int width = face->MeasureA(line.text).cx;
            const RECT view = AppSettings.view_rect;
            if (record.alignment == 'C')
                last_x_ = (view.right - view.left - width) / 2 + view.left;
            else if (record.alignment == 'L')
                last_x_ = view.left + margin_;
            else if (record.alignment == 'R')
                last_x_ = view.right - width - margin_;
            else
                debug_printf(u"font pos err(%c)", static_cast<unsigned char>(record.alignment));
            line.x = last_x_;
        }
        roll_.pending_lines.push_back(std::move(line));
        height_ += roll_.line_heights[font];
    }

    void add_image(const StaffRecord& record)
    {
        const std::string name = record_text(record);
        std::shared_ptr<D3DTexture> texture;
        D3DTexture::LoadFile(CreateFileName(file_row::picture, name), texture);
        if (!texture || !texture->texture) {
            debug_printf(u"staffroll visual load error(%s)", to_wide(name));
            return;
        }
        const RECT view = AppSettings.view_rect;
        const int width = static_cast<int>(texture->sourceWidth * scale());
        CStaffRoll::Image image;
        image.type = record.type;
        image.start = time_at(height_);
        switch (record.type) {
        case staff_record::scrolling_left: image.x = view.left + margin_; break;
        case staff_record::scrolling_right: image.x = view.right - width - margin_; break;
        case staff_record::fixed_left: image.x = view.left; break;
        case staff_record::fixed_right: image.x = view.right - width; break;
        default: image.x = (view.right - width - view.left) / 2 + view.left; break;
        }
        if (is_fixed(record.type)) {
            image.fade_in = record.value;
            image.end = carried_end_;
            image.fade_out = carried_fade_out_;
        } else {
            image.end = leaving_time();
        }
        carried_end_ = image.end;
        carried_fade_out_ = image.fade_out;
        image.texture = std::move(texture);
        roll_.pending_images.push_back(std::move(image));
    }

    void end_fixed(const StaffRecord& record)
    {
        const std::u16string path = CreateFileName(file_row::picture, record_text(record));
        for (CStaffRoll::Image& image : roll_.pending_images) {
            if (is_fixed(image.type) && image.texture->path() == path) {
                image.end = time_at(height_);
                image.fade_out = record.value;
                return;
            }
        }
    }

    void finish(const StaffRecord& record)
    {
        height_ += scaled(record.value);
        if (height_ == total_)
            roll_.end_time = time_at(height_);
        else
            debug_printf(u"font time error(%f - %f)", height_, total_);
    }

    CStaffRoll& roll_;
    double total_;
    double height_ = 0;
    double origin_ = 0;
    double duration_ = 0;
    double far_ = 2.0 * AppSettings.ScreenHeight;
    int margin_ = static_cast<int>(static_cast<float>(scale()) * margin_units);
    // What a line or a fixed picture takes over from the one before when its own is missing.
    int last_x_ = 0;
    double carried_end_ = 0;
    double carried_fade_out_ = 0;
};

/// From the screen's bottom edge at `start` to as far above its top at `end`.
float scrolled_y(double t, double start, double end)
{
    const double height = AppSettings.ScreenHeight;
    return static_cast<float>((t - end) / (start - end) * 2 * height - height);
}

void draw_image(const CStaffRoll::Image& image, double t)
{
    const D3DTexture& texture = *image.texture;
    const float width = static_cast<float>(texture.sourceWidth * scale());
    const float height = static_cast<float>(texture.sourceHeight * scale());
    if (!is_fixed(image.type)) {
        const float y = scrolled_y(t, image.start, image.end);
        const float x = static_cast<float>(image.x);
        D3DTexture::DrawQuad(&texture, {x, y, x + width, y + height});
        return;
    }
    double alpha = 255;
    if (t - image.start < image.fade_in)
        alpha = (t - image.start) / image.fade_in * 255;
    else if (image.end - t < image.fade_out)
        alpha = (image.end - t) / image.fade_out * 255;
    const auto a = alpha > 0 ? static_cast<std::uint32_t>(std::min(alpha, 255.0)) : 0u;
    const float left = static_cast<float>(image.x + 1);
    const float top = static_cast<float>(AppSettings.view_rect.top + 1);
    const RECTF source{1, 1, static_cast<float>(texture.sourceWidth) - 1,
                       static_cast<float>(texture.sourceHeight) - 1};
    D3DTexture::DrawQuad(&texture, {left, top, left + width - 2, top + height - 2}, &source,
                         a << 24 | 0xFFFFFF);
}

template <class Entry>
void take_started(std::vector<Entry>& pending, std::vector<Entry>& active, double t)
{
    const auto started = std::stable_partition(pending.begin(), pending.end(),
                                               [t](const Entry& e) { return e.start <= t; });
    std::move(pending.begin(), started, std::back_inserter(active));
    pending.erase(pending.begin(), started);
    std::erase_if(active, [t](const Entry& e) { return e.end <= t; });
}

void make_fonts(CStaffRoll& roll)
{
    for (int i = 0; i < staff_font_count; ++i) {
        FontDesc desc = GetLanguageFontDescB();
        desc.lf.lfHeight = static_cast<std::int32_t>(static_cast<float>(scale()) * font_heights[i]);
        D3DFont::Acquire(roll.fonts[i], desc, font_sheets[i]);
        roll.line_heights[i] = roll.fonts[i] ? roll.fonts[i]->lineHeight() : 0;
    }
}

} // namespace

CStaffRoll::CStaffRoll() : music_start(GetMusicTime())
{
    make_fonts(*this);
}

CStaffRoll::CStaffRoll(const std::array<double, staff_font_count>& heights)
    : music_start(GetMusicTime()), line_heights(heights)
{
}

CStaffRoll::~CStaffRoll() = default;

double CStaffRoll::Now() const
{
    return static_cast<double>(GetMusicTime()) - music_start + offset;
}

bool CStaffRoll::Draw()
{
    const double t = std::min(Now(), end_time);
    const bool finished = end_time <= t;
    take_started(pending_images, active_images, t);
    for (const Image& image : active_images)
        draw_image(image, t);
    take_started(pending_lines, active_lines, t);
    const float highest = static_cast<float>(-shown_above * scale());
    for (const Line& line : active_lines) {
        D3DFont* font = fonts[line.font].get();
        const float y = scrolled_y(t, line.start, line.end);
        const int top = real_to_int(y);
        if (!font || !(y >= highest) || top == no_int_value)
            continue;
        const std::u16string text = to_wide(line.text);
        font->color = shadow_colour;
        font->Draw(line.x + 1, top + 1, text);
        font->color = StaffRoll.dark ? 0xFFFFFFFF : 0xFF000000;
        font->Draw(line.x, top, text);
    }
    return finished;
}

bool LayOutStaffRoll(CStaffRoll& roll, std::span<const std::uint8_t> file)
{
    const std::size_t count = file.size() / staff_record::size;
    if (file.empty() || file.size() % staff_record::size != 0) {
        debug_printf(u"SSRData load error(size:%lu %lu)", file.size(), staff_record::size);
        return false;
    }
    // Every time is a share of the height, so a roll without one cannot be timed.
    const double height = total_height(roll, file, count);
    if (!(height > 0)) {
        debug_printf(u"SSRData load error(height:%f)", height);
        return false;
    }
    layout_t layout(roll, height);
    for (std::size_t i = 0; i < count; ++i)
        layout.place(record_at(file, i));
    return true;
}

bool LoadStaffRollData(CStaffRoll& roll, std::u16string_view name)
{
    const std::optional<bytes_t> file = load_data_file(CreateFileName(file_row::data, name));
    return LayOutStaffRoll(roll, file ? byte_view_t(*file) : byte_view_t{});
}
