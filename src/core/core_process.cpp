#include "core/core_process.h"

#include "core/core.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace pellmar::process {

namespace common {

process_t::body_t::body_t(process_t& record) : CProcess(record.name_), record_(record) {}

process_t::body_t::~body_t()
{
    // The nodes still find their system through the record; the system's destructor does not.
    if (core_) {
        core_->release_nodes();
        core_->process = nullptr;
    }
    record_.body_ = nullptr;
}

void process_t::body_t::adopt(std::shared_ptr<core::core_t> core)
{
    core_ = std::move(core);
    core_->process = this;
}

int process_t::body_t::update(double dt)
{
    const ProcessHold hold(*this);
    if (core_)
        core_->update(dt, held);
    return 0;
}

int process_t::body_t::draw()
{
    const ProcessHold hold(*this);
    if (core_ && !core_->draw())
        record_.end();
    return 1;
}

int process_t::body_t::on_message(const WindowMessage& message)
{
    const ProcessHold hold(*this);
    return core_ ? core_->on_message(message) : 1;
}

void process_t::release()
{
    if (std::exchange(owns_body_, false))
        body_->Release();
}

process_t::body_t& process_t::make_body()
{
    body_ = new body_t(*this);
    owns_body_ = true;
    return *body_;
}

} // namespace common

namespace immediate {

constinit process_t camp_process_record(process_name::camp);

int process_t::start(const factory_t& factory)
{
    if (body())
        return already_running;

    body_t& made = make_body();
    const ProcessHold hold(made);
    try {
        made.adopt(factory());
    } catch (...) {
        release();
        throw;
    }
    return started;
}

} // namespace immediate

namespace stepping {

constinit process_t battle_process(process_name::battle);

int process_t::start(const factory_t& factory)
{
    if (body())
        return already_running;

    auto core = factory();
    body_t& made = make_body();
    made.adopt(std::move(core));
    made.draw_enabled = false;
    started_ = false;
    set_run_mode(run_mode_t::stopped);
    yield_to_script();
    return started;
}

bool process_t::run()
{
    if (!body())
        return false;
    CProcess::Raise(body());
    if (!std::exchange(started_, true)) {
        set_run_mode(run_mode_t::run);
        system<core::stepping::core_t>()->on_start();
    }
    return true;
}

void process_t::set_run_mode(run_mode_t mode)
{
    if (!body())
        return;
    run_mode_ = mode;
    body()->update_enabled = mode != run_mode_t::stopped;
    body()->held = mode == run_mode_t::held;
}

void process_t::end()
{
    // Under a script or a menu the screen is only a backdrop, and it is theirs to decide.
    if (!body()->is_top())
        return;
    yield_to_script();
    if (!std::exchange(started_, false))
        return;
    set_run_mode(run_mode_t::stopped);
    system<core::stepping::core_t>()->on_stop();
}

/// Lifts the nearest script, with all that lies between, over the body.
void process_t::yield_to_script()
{
    const auto lower = ProcessStack::below(*body());
    const auto script = std::ranges::find(lower, CProcess::Find(process_name::script));
    for (const CProcess* process : std::vector(script, lower.end()))
        CProcess::Raise(process);
}

} // namespace stepping

} // namespace pellmar::process
