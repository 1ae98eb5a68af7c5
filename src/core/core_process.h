#pragma once

#include "core/process.h"

#include <functional>
#include <memory>
#include <string_view>

namespace pellmar::core {
class core_t;
namespace stepping {
class core_t;
}
} // namespace pellmar::core

/// The processes that run frame cores. A `process_t` is the lasting record of one kind of screen;
/// its `body_t` is the `CProcess`, and exists only while such a screen does.
namespace pellmar::process {

/// What starting a process answers.
inline constexpr int started = 1;
inline constexpr int already_running = -1;

namespace common {

class process_t {
public:
    /// Owns the core and hands updates, drawing and messages on to it.
    class body_t final : public CProcess {
    public:
        explicit body_t(process_t& record);
        ~body_t() override;

        int update(double dt) override;
        int draw() override;
        int on_message(const WindowMessage& message) override;

        void adopt(std::shared_ptr<core::core_t> core);
        const std::shared_ptr<core::core_t>& core() const { return core_; }

        /// The core is updated, but does not run.
        bool held = false;

    private:
        process_t& record_;
        std::shared_ptr<core::core_t> core_;
    };

    constexpr explicit process_t(std::string_view name) : name_(name) {}
    process_t(const process_t&) = delete;
    process_t& operator=(const process_t&) = delete;

    /// Null while there is no such screen.
    body_t* body() const { return body_; }

    /// The core as the class that it is known to be; null while there is none.
    template <class System>
    std::shared_ptr<System> system() const
    {
        return body_ ? std::static_pointer_cast<System>(body_->core()) : nullptr;
    }

    /// Drops the record's reference to the body, which ends the screen, at the latest when the call
    /// into it that is under way returns.
    void release();

protected:
    ~process_t() = default;

    body_t& make_body();

private:
    /// The core has run out of lifelines.
    virtual void end() = 0;

    std::string_view name_;
    body_t* body_ = nullptr;
    bool owns_body_ = false;
};

} // namespace common

namespace immediate {

using factory_t = std::function<std::shared_ptr<core::core_t>()>;

/// A screen that runs from its start, and is destroyed when it is over.
class process_t final : public common::process_t {
public:
    using common::process_t::process_t;

    /// Puts the body on top of the stack, and then has `factory` make its core.
    int start(const factory_t& factory);

private:
    void end() override { release(); }
};

extern process_t camp_process_record;

inline int start_camp_process(const factory_t& factory)
{
    return camp_process_record.start(factory);
}

} // namespace immediate

namespace stepping {

using factory_t = std::function<std::shared_ptr<core::stepping::core_t>()>;

enum class run_mode_t {
    held = -1,
    stopped = 0,
    run = 1,
};

/// A screen that a script prepares, runs and releases. When it is over it only stops, and the
/// script has the top again.
class process_t final : public common::process_t {
public:
    using common::process_t::process_t;

    /// Has `factory` make the core. The screen is stopped and hidden, under the script that asked.
    int start(const factory_t& factory);

    /// Raises the screen to the top and, unless it is started already, sets it running and calls
    /// the core's `on_start`. False when there is no screen.
    bool run();

    void set_run_mode(run_mode_t mode);
    /// Stopped while there is no screen.
    run_mode_t run_mode() const { return body() ? run_mode_ : run_mode_t::stopped; }
    bool is_started() const { return started_; }

private:
    void end() override;
    void yield_to_script();

    bool started_ = false;
    run_mode_t run_mode_ = run_mode_t::stopped;
};

extern process_t battle_process;

inline int start_battle_process(const factory_t& factory)
{
    return battle_process.start(factory);
}

} // namespace stepping

} // namespace pellmar::process
