#pragma once

#include "core/core.h"
#include "core/nodes/advancer.h"
#include "core/nodes/suicider.h"
#include "data/query/io_records.h"

#include <cstdint>
#include <memory>
#include <vector>

class CProcess;

namespace pellmar::camp {

class io_t;
class facilitator_t;
class status_viewer_t;
class money_viewer_t;
class balloon_viewer_t;
class on_switch_player_t;
class node_t;

class pre_system_t {};

/// One camp visit: the frame core that runs the visit's menu tree, its panels and the facility it
/// was opened for. It is the core of the process "Camp"; the menus reach the game only through
/// `io`. Made by `make_system`.
class system_t : public core::core_t, public pre_system_t {
public:
    system_t(const std::shared_ptr<system_t>& self, std::shared_ptr<facilitator_t> facility,
             std::shared_ptr<io_t> io);
    ~system_t() override;

    /// The camp never runs faster than real time.
    double get_speed_factor() const { return 1.0; }

    /// Tells the live menus that the active party member changed.
    void notify_switch_player();
    /// Keeps a holder until the visit ends, so that a closing menu does not cut off what it shows.
    void keep_holder(std::shared_ptr<void> holder);

    std::shared_ptr<io_t> io_owner;
    io_t* io = nullptr;
    std::shared_ptr<facilitator_t> facility_owner;
    facilitator_t* facility = nullptr;

    /// Set by whatever starts an effect; the effects are cleared with the visit.
    bool effects_used = false;
    /// False from the start of the destructor on.
    bool running = true;
    /// Menus that regain the focus build themselves again.
    bool rebuild_on_focus = true;

    std::shared_ptr<status_viewer_t> status_viewer;
    std::shared_ptr<money_viewer_t> money_viewer; ///< The money or youkon counter; may be empty.
    std::shared_ptr<balloon_viewer_t> balloon_viewer;

    /// Every menu built during the visit, told when the active member changes.
    std::vector<std::weak_ptr<on_switch_player_t>> switch_listeners;
    /// The camp's nodes, in the order they were first attached.
    std::vector<std::weak_ptr<node_t>> nodes;
    /// The input parts of the menus that take number keys; expired entries are dropped at the front.
    std::vector<std::weak_ptr<inputter::node_t>> input_nodes;
    /// Holders kept until the visit ends.
    std::vector<std::shared_ptr<void>> keep_list;
    /// Panel tokens that menus gave up, kept alive until the camp lets them go.
    std::vector<std::shared_ptr<void>> retired_tokens;
};

/// Keeps another process running beneath the camp: the script that opened it (`via_camp`) or the
/// battle it was opened from. It removes itself once that process has left the stack.
class process_advancer_t : public suicider::node_t, public advancer::node_t {
public:
    process_advancer_t(CProcess* process, bool via_camp) : process(process), via_camp(via_camp) {}

    void advance(const advancer::state_t& state) override;

    CProcess* process;
    bool via_camp;
};

/// The live camp visit, or expired.
extern std::weak_ptr<system_t> current_camp_system;

/// Builds the visit's system; its panels find it through `current_camp_system` while it is made.
std::shared_ptr<core::core_t> make_system(std::shared_ptr<io_t> io,
                                          std::shared_ptr<facilitator_t> facility);
/// Builds the visit's system and keeps it as `current_camp_system`.
std::shared_ptr<core::core_t> make_current_system(std::shared_ptr<io_t> io,
                                                  std::shared_ptr<facilitator_t> facility);
/// Releases a running camp process and starts the process "Camp" for a new visit. Answers what
/// `start_camp_process` answers.
int start_session(std::shared_ptr<io_t> io, std::shared_ptr<facilitator_t> facility);

/// Keeps the preview's handle, and the balloon's backdrop blur when the preview asks for it, in
/// `handles`. False when there was nothing to keep.
bool keep_preview(system_t& system, std::vector<std::shared_ptr<void>>& handles,
                  const preview_t& preview);

/// The player's language is Japanese; asked once a run.
bool is_japanese_language();
/// The first party member's id, 0 with an empty party.
std::int32_t first_member_id();
/// Kind 1: the first member; kind 2: the other of members 10 and 20; else 0.
std::int32_t partner_id(std::int32_t kind);

} // namespace pellmar::camp
