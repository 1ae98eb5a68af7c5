#pragma once

#include "platform/gfx/rect_f.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

#include <concepts>
#include <cstdint>

// The properties that widgets are put together from. A readable class holds the value; its
// writable one adds a setter, which counts only real changes and returns the widget `W`.

namespace pellmar::widget {

/// The edge toward which a gauge grows, or at which a gradient lies.
enum class directional_t : std::int32_t { up, right, down, left };

/// Which part of a widget lies on its position.
namespace align {
inline constexpr int left = -1;
inline constexpr int top = -1;
inline constexpr int centre = 0;
inline constexpr int right = 1;
inline constexpr int baseline = 1;
inline constexpr int bottom = 2;
} // namespace align

/// The counters by which setters tell a widget what to rebuild.
struct base_t {
    virtual ~base_t() = default;

    std::uint32_t placement_revision = 0; ///< Where and how large.
    std::uint32_t content_revision = 0;   ///< What is shown.
    std::uint32_t colour_revision = 0;

protected:
    template <class T>
    static void change(T& stored, const T& value, std::uint32_t& revision)
    {
        if (stored == value)
            return;
        stored = value;
        ++revision;
    }
};

/// The value of a revision counter that a widget last built for.
class seen_t {
public:
    /// Whether there is something to rebuild, which there is at first. Afterwards there is not.
    bool catch_up(std::uint32_t revision)
    {
        const bool was_behind = behind(revision);
        revision_ = revision;
        valid_ = true;
        return was_behind;
    }

    bool behind(std::uint32_t revision) const { return !valid_ || revision_ != revision; }
    void forget() { valid_ = false; }

private:
    std::uint32_t revision_ = 0;
    bool valid_ = false;
};

template <class T>
class readable_position_t {
public:
    const T& position() const { return position_; }

protected:
    T position_{};
};

template <class W, class T = D3DXVECTOR2>
struct writable_position_t : readable_position_t<T>, virtual base_t {
    W& set_position(const T& position)
    {
        change(this->position_, position, placement_revision);
        return static_cast<W&>(*this);
    }
};

template <class T>
class readable_scale_t {
public:
    const T& scale() const { return scale_; }

protected:
    T scale_{};
};

template <class W, class T>
struct writable_scale_t : readable_scale_t<T>, virtual base_t {
    W& set_scale(const T& scale)
    {
        change(this->scale_, scale, placement_revision);
        return static_cast<W&>(*this);
    }

    W& set_scale(float both) requires std::same_as<T, D3DXVECTOR2>
    {
        return set_scale(T{both, both});
    }
};

class readable_rect_t {
public:
    const RECTF& rect() const { return rect_; }

protected:
    RECTF rect_;
};

template <class W>
struct writable_rect_t : readable_rect_t, virtual base_t {
    W& set_rect(const RECTF& rect)
    {
        change(rect_, rect, placement_revision);
        return static_cast<W&>(*this);
    }
};

class readable_width_t {
public:
    float width() const { return width_; }

protected:
    float width_ = 1.0f;
};

template <class W>
struct writable_width_t : readable_width_t, virtual base_t {
    W& set_width(float width)
    {
        change(width_, width, placement_revision);
        return static_cast<W&>(*this);
    }
};

class readable_alpha_t {
public:
    double alpha() const { return alpha_; }

protected:
    double alpha_ = 1.0;
};

template <class W, class Readable = readable_alpha_t>
struct writable_alpha_t : Readable, virtual base_t {
    W& set_alpha(double alpha)
    {
        change(this->alpha_, alpha, colour_revision);
        return static_cast<W&>(*this);
    }
};

class readable_color_t : public readable_alpha_t {
public:
    D3DCOLOR color() const { return color_; }

protected:
    D3DCOLOR color_ = 0xFFFFFFFF;
};

template <class W>
struct writable_color_t : writable_alpha_t<W, readable_color_t> {
    W& set_color(D3DCOLOR color)
    {
        this->change(this->color_, color, this->colour_revision);
        return static_cast<W&>(*this);
    }
};

struct alignment_t {
    int horizontal = align::centre;
    int vertical = align::centre;

    bool operator==(const alignment_t&) const = default;
};

class readable_align_t {
public:
    const alignment_t& align() const { return align_; }

protected:
    alignment_t align_;
};

template <class W>
struct writable_align_t : readable_align_t, virtual base_t {
    W& set_align(int horizontal, int vertical)
    {
        change(align_, {horizontal, vertical}, content_revision);
        return static_cast<W&>(*this);
    }
};

class readable_round_t {
public:
    /// Whether it keeps to whole pixels where the context allows.
    bool round() const { return round_; }

protected:
    bool round_ = false;
};

template <class W>
struct writable_round_t : readable_round_t, virtual base_t {
    W& set_round(bool round)
    {
        change(round_, round, content_revision);
        return static_cast<W&>(*this);
    }
};

template <class T>
class readable_value_t {
public:
    T value() const { return value_; }

protected:
    T value_ = 0;
};

template <class W, class T = double>
struct writable_value_t : readable_value_t<T>, virtual base_t {
    W& set_value(T value)
    {
        change(this->value_, value, content_revision);
        return static_cast<W&>(*this);
    }
};

template <class T>
struct range_t {
    T minimum = 0;
    T maximum = 1;

    bool operator==(const range_t&) const = default;
};

template <class T>
class readable_range_t {
public:
    const range_t<T>& range() const { return range_; }

protected:
    range_t<T> range_;
};

template <class W, class T = double>
struct writable_range_t : readable_range_t<T>, virtual base_t {
    W& set_range(T minimum, T maximum)
    {
        change(this->range_, {minimum, maximum}, content_revision);
        return static_cast<W&>(*this);
    }
};

template <class T>
class readable_dir_t {
public:
    T dir() const { return dir_; }

protected:
    T dir_{};
};

template <class W, class T = directional_t>
struct writable_dir_t : readable_dir_t<T>, virtual base_t {
    W& set_dir(T dir)
    {
        change(this->dir_, dir, content_revision);
        return static_cast<W&>(*this);
    }
};

} // namespace pellmar::widget
