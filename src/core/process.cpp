#include "core/process.h"

#include <algorithm>
#include <ranges>
#include <vector>

namespace {

/// Two processes that keep handing the top to each other must not hang the frame.
constexpr int max_handovers = 64;

std::vector<CProcess*> stack;
std::uint64_t last_serial = 0;

template <class Predicate>
CProcess* find_from_top(std::span<CProcess* const> processes, Predicate matches)
{
    for (CProcess* process : processes | std::views::reverse)
        if (matches(*process))
            return process;
    return nullptr;
}

void update_if_enabled(CProcess* process, double dt)
{
    if (process && process->update_enabled)
        ProcessHold
        {
            *process
            } -> update(dt);
}

void update_once(double dt)
{
    CProcess* const menu = CProcess::Find(process_name::system_menu);
    if (!menu)
        return update_if_enabled(ProcessStack::top(), dt);

    if (ProcessHold { *menu } -> update(dt) == 0 || stack.size() < 2)
        return;
    CProcess* const second = stack[stack.size() - 2];
    if (second->name() != process_name::system_menu)
        update_if_enabled(second, dt);
}

} // namespace

CProcess::CProcess(std::string_view name) : name_(name), serial_(++last_serial)
{
    stack.push_back(this);
}

CProcess::~CProcess()
{
    std::erase(stack, this);
}

void CProcess::Release()
{
    if (--references_ != 0)
        return;
    // What the destructors call must neither find this process nor end it a second time.
    std::erase(stack, this);
    references_ = 1;
    delete this;
}

bool CProcess::is_top() const
{
    return ProcessStack::top() == this;
}

CProcess* CProcess::Find(std::string_view name)
{
    return find_from_top(stack, [name](const CProcess& process) { return process.name() == name; });
}

CProcess* CProcess::Raise(const CProcess* process)
{
    const auto position = std::ranges::find(stack, process);
    if (position == stack.end())
        return nullptr;
    std::rotate(position, position + 1, stack.end());
    return stack.back();
}

namespace ProcessStack {

std::span<CProcess* const> all()
{
    return stack;
}

std::span<CProcess* const> below(const CProcess& process)
{
    const auto position = std::ranges::find(stack, &process);
    return all().first(position == stack.end() ? 0 : position - stack.begin());
}

CProcess* top()
{
    return stack.empty() ? nullptr : stack.back();
}

std::string_view top_name()
{
    return stack.empty() ? std::string_view() : stack.back()->name();
}

bool contains(const CProcess* process)
{
    return std::ranges::find(stack, process) != stack.end();
}

CProcess* topmost_scene(std::span<CProcess* const> processes)
{
    return find_from_top(processes, [](const CProcess& process) {
        return process.name() != process_name::script &&
               process.name() != process_name::system_menu;
    });
}

void update(double dt)
{
    const auto top_serial = [] { return stack.empty() ? 0 : stack.back()->serial(); };
    for (int handovers = 0; handovers <= max_handovers; ++handovers) {
        const std::uint64_t before = top_serial();
        update_once(handovers == 0 ? dt : 0.0);
        if (top_serial() == before)
            break;
    }
}

void draw()
{
    if (CProcess* const process = top(); process && process->draw_enabled)
        ProcessHold
        {
            *process
            } -> draw();
}

bool draw_below(const CProcess& process)
{
    CProcess* const lower = find_from_top(below(process), [](const CProcess& candidate) {
        return candidate.draw_enabled && candidate.name() != process_name::system_menu;
    });
    if (lower)
        ProcessHold
        {
            *lower
            } -> draw();
    return lower != nullptr;
}

bool offer_message(const WindowMessage& message)
{
    return top() && ProcessHold
    {
        *top()
        } -> on_message(message) == 0;
}

} // namespace ProcessStack
