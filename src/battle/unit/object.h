#pragma once

#include "battle/fwd.h"
#include "battle/stratum/grid.h"
#include "battle/unit/voice.h"
#include "corex/basic_string.h"
#include "data/info/unit_row.h"

#include <map>

namespace pellmar::battle::unit {

struct creation_t;

/// The serials of a saved battle, to those that its objects have now.
using serial_map_t = std::map<serial_t, serial_t>;

/// Anything on a floor: a unit, a trap or an item. Make one with `std::make_shared`.
class object_t : public std::enable_shared_from_this<object_t> {
public:
    object_t(const object_t&) = delete;
    object_t& operator=(const object_t&) = delete;
    virtual ~object_t();

    system_t& system() const { return system_; }
    serial_t serial() const { return serial_; }

    /// The row in force, which a transformation replaces.
    const info::unitinf_t& row() const { return *row_; }
    std::int32_t info_id() const { return row_->id; }
    /// The row that it was made with.
    const info::unitinf_t& base_row() const { return base_row_; }
    std::int32_t base_id() const { return base_row_.id; }

    /// The cells that it covers: a square, and a single cell for a floor object.
    const stratum::grid_rect_t& area() const { return area_; }
    std::int32_t size() const { return area_.width(); }
    /// The north-western cell of its area.
    horizontal_t position() const { return area_.first(); }
    /// The same as an index; `no_grid` off the floor.
    stratum::grid_no cell() const { return stratum::grid_index(position()); }
    stratum::grid_point_t centre() const { return stratum::rect_center(area_); }
    /// A unit that has left for a while is parked at a negative x.
    bool is_on_floor() const { return area_.x0 >= 0; }
    /// After moving a floor object, tell `lower_grid_index_t::mark_changed`.
    void move_to(horizontal_t to) { area_ = stratum::grid_rect_t::square(to, size()); }

    /// Whether it counts for the player's view and the radar.
    virtual bool is_present() const { return true; }

    /// Empty when the texts have none.
    virtual wstring_t name() const;
    /// As the log and the footer call it.
    virtual wstring_t log_name() const { return name(); }
    /// Never empty.
    virtual wstring_t display_name() const;

    /// What it says on a `voice_kind` of occasion; nothing when it has no voice or cannot use it.
    voice_list_t voices(std::int32_t kind) const;
    void append_voices(voice_list_t& out, std::int32_t kind) const;
    virtual bool can_voice(std::int32_t /*kind*/) const { return true; }

    /// Writes its keys into the writer's open object.
    virtual void store(binary_writer_t& writer) const;
    /// Ties up its links to other objects, once all are restored. True when it tied one.
    virtual bool relink(const serial_map_t& /*serials*/) { return false; }

    /// Called as it leaves the battle: its actor, which outlasts it, takes over its tokens.
    virtual void attach_to_actor();
    /// Has its actor, if it has one, keep `attachment` for as long as the actor lasts.
    void give_to_actor(const std::shared_ptr<void>& attachment) const;

    /// Null when it is of another class.
    template <class T>
    T* as()
    {
        return dynamic_cast<T*>(this);
    }
    template <class T>
    const T* as() const
    {
        return dynamic_cast<const T*>(this);
    }
    template <class T>
    std::shared_ptr<T> shared_as()
    {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    object_ptr shared_self() { return shared_from_this(); }

    /// Present exactly while it is out of the player's sight; its actor is hidden meanwhile.
    token_t hide_token;

protected:
    object_t(const creation_t& creation, std::int32_t size);

    void replace_row(const info::unitinf_t& row) { row_ = &row; }

private:
    system_t& system_;
    const serial_t serial_;
    const info::unitinf_t& base_row_;
    const info::unitinf_t* row_;
    stratum::grid_rect_t area_;
};

/// Orders pointers to objects by serial, for sets and maps whose order must not go by address.
struct by_serial_t {
    template <class Pointer>
    bool operator()(const Pointer& a, const Pointer& b) const
    {
        return a->serial() < b->serial();
    }
};

} // namespace pellmar::battle::unit
