#pragma once

#include "platform/host/window_message.h"

#include <span>
#include <string>
#include <string_view>

/// The names of the processes that others look for.
namespace process_name {
inline constexpr std::string_view script = "Script";
inline constexpr std::string_view system_menu = "SystemMenu";
inline constexpr std::string_view battle = "Battle";
inline constexpr std::string_view camp = "Camp";
} // namespace process_name

/// A screen-level activity. It stands on the process stack from its construction, at first on top,
/// until its destruction. Make it with `new`: it starts with one reference, its owner's.
class CProcess {
public:
    explicit CProcess(std::string_view name);
    CProcess(const CProcess&) = delete;
    CProcess& operator=(const CProcess&) = delete;
    virtual ~CProcess();

    void AddRef() { ++references_; }
    /// Dropping the last reference deletes the process.
    void Release();

    /// Runs `dt` seconds. The system menu answers non-zero to let the process below it run too.
    virtual int update(double dt) = 0;
    virtual int draw() = 0;
    /// Answers 0 when it has consumed the message.
    virtual int on_message(const WindowMessage& /*message*/) { return 1; }

    const std::string& name() const { return name_; }
    /// Tells processes apart where an address would not: a new one may reuse an old one's.
    std::uint64_t serial() const { return serial_; }
    bool is_top() const;

    /// The topmost process of that name, or null.
    static CProcess* Find(std::string_view name);
    /// Moves a process to the top, the others keeping their order. Null when it is not on the
    /// stack.
    static CProcess* Raise(const CProcess* process);

    bool update_enabled = true;
    bool draw_enabled = true;

private:
    std::string name_;
    std::uint64_t serial_;
    int references_ = 1;
};

/// Keeps a process alive through a call that may end it.
class ProcessHold {
public:
    explicit ProcessHold(CProcess& process) : process_(process) { process_.AddRef(); }
    ProcessHold(const ProcessHold&) = delete;
    ProcessHold& operator=(const ProcessHold&) = delete;
    ~ProcessHold() { process_.Release(); }

    CProcess* operator->() const { return &process_; }

private:
    CProcess& process_;
};

namespace ProcessStack {

/// From the bottom to the top. Making, ending or raising a process invalidates the span.
std::span<CProcess* const> all();
/// The processes under one, from the bottom up; none when it is not on the stack.
std::span<CProcess* const> below(const CProcess& process);
/// Null when the stack is empty.
CProcess* top();
/// Empty when the stack is.
std::string_view top_name();
bool contains(const CProcess* process);

/// The topmost of `processes` that is a scene: neither a script nor the system menu.
CProcess* topmost_scene(std::span<CProcess* const> processes = all());

/// A frame's update: the system menu, if open, and whatever it lets run; else the top process. A
/// process that has come to the top meanwhile is updated at once, without time.
void update(double dt);
/// Draws the top process.
void draw();
/// Draws the nearest process under `process` that has drawing enabled; false without one.
bool draw_below(const CProcess& process);
/// Offers a message to the top process; true when that consumed it.
bool offer_message(const WindowMessage& message);

} // namespace ProcessStack
