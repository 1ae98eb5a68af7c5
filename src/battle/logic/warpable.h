#pragma once

#include "battle/logic/warping.h"
#include "data/info/learning.h"

#include <memory>

namespace pellmar::data {
struct dung2_t;
}

// A warp that the AI weighs for a companion: from where it stands to where its anchor stood as the
// action began, or to the stand that the floor recorded. The skills that may be used under it
// are only those aimed at opponents that may follow a warp.

namespace pellmar::battle::logic {

class warpable_t : public both_edge_t {
public:
    /// Which stand a companion warps to.
    enum class destination : int {
        action_start, ///< Its anchor's, as the action began; else where the anchor stands.
        recorded,     ///< The one that the floor's record keeps.
    };

    /// No warp: any skill may be used, and there is nowhere to go.
    warpable_t();
    warpable_t(const unit_ptr& anchor, const unit_ptr& mover,
               destination to = destination::action_start);
    virtual ~warpable_t() = default;

    bool found() const { return found_; }
    /// The warp, made when there is a destination; else empty.
    std::shared_ptr<warping_t> take_warping();
    /// One warp for as long as anyone holds it: the mover stands at the destination meanwhile.
    std::shared_ptr<warping_t> make_warping();

    bool allows(const unit_t& unit, const info::skillinf_t& row) const;
    /// The mover, while it is alive and is `unit`.
    unit_ptr mover_if(const unit_t& unit) const;
    /// Whether `unit` may follow its anchor by the warp in this action.
    bool can_follow(const unit_t& unit) const;
    /// Keeps, in order, the candidates whose rows may be used under the warp.
    void filter_usable(info::skill_list_t& candidates) const;

private:
    const data::dung2_t* record_;
    std::weak_ptr<unit_t> anchor_;
    std::weak_ptr<unit_t> mover_;
    std::weak_ptr<warping_t> cached_;
    bool unrestricted_ = true;
    bool found_ = false;
};

} // namespace pellmar::battle::logic
