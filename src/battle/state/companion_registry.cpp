#include "battle/state/companion_registry.h"

#include "battle/unit/valet_unit.h"

#include <algorithm>

namespace pellmar::battle {
namespace {

/// Raises a walk depth for as long as it lives.
class depth_guard_t {
public:
    explicit depth_guard_t(int& depth) : depth_(depth), outermost_(depth == 0) { ++depth_; }
    depth_guard_t(const depth_guard_t&) = delete;
    depth_guard_t& operator=(const depth_guard_t&) = delete;
    ~depth_guard_t() { --depth_; }

    bool outermost() const { return outermost_; }

private:
    int& depth_;
    bool outermost_;
};

follow_key_t key_after(follow_key_t key)
{
    return {key.order + 1, key.late};
}

void sort_by_key(std::vector<valet_ptr>& companions)
{
    std::stable_sort(
        companions.begin(), companions.end(),
        [](const valet_ptr& a, const valet_ptr& b) { return a->follow_key < b->follow_key; });
}

} // namespace

void companion_registry_t::register_unit(const valet_ptr& companion)
{
    if (!companion)
        return;
    const depth_guard_t guard(walk_depth_);
    const bool present = std::any_of(order_.begin(), order_.end(), [&](const auto& entry) {
        return entry.second.lock() == companion;
    });
    if (!present) {
        if (!order_.empty() && order_.contains(companion->follow_key))
            companion->follow_key = key_after(order_.rbegin()->first);
        order_.emplace(companion->follow_key, companion);
    }
    keys_[companion->serial()] = companion->follow_key;
    by_data_id_[companion->info_id()] = companion;
    by_serial_[companion->serial()] = companion;
}

void companion_registry_t::register_units(std::vector<valet_ptr> companions)
{
    const depth_guard_t guard(walk_depth_);
    companions.erase(std::unique(companions.begin(), companions.end()), companions.end());
    std::erase(companions, nullptr);
    sort_by_key(companions);

    follow_key_t previous = order_.empty() ? follow_key_t{} : order_.rbegin()->first;
    for (const valet_ptr& companion : companions) {
        if (companion->follow_key <= previous)
            companion->follow_key = key_after(previous);
        register_unit(companion);
        previous = companion->follow_key;
    }
}

void companion_registry_t::add_to_order(const valet_ptr& companion)
{
    register_unit(companion);
    normalize_order();
}

void companion_registry_t::normalize_order()
{
    const depth_guard_t guard(walk_depth_);
    std::vector<valet_ptr> live;
    for (const auto& [key, weak] : order_) {
        if (valet_ptr companion = weak.lock())
            live.push_back(std::move(companion));
    }
    bool out_of_order = false;
    for (std::size_t i = 1; i < live.size(); ++i)
        out_of_order = out_of_order || live[i]->follow_key < live[i - 1]->follow_key;
    if (!out_of_order)
        return;

    sort_by_key(live);
    for (std::size_t i = 1; i < live.size(); ++i) {
        if (live[i]->follow_key <= live[i - 1]->follow_key)
            live[i]->follow_key = key_after(live[i - 1]->follow_key);
    }
    order_.clear();
    keys_.clear();
    for (const valet_ptr& companion : live) {
        order_.emplace(companion->follow_key, companion);
        keys_[companion->serial()] = companion->follow_key;
    }
}

bool companion_registry_t::any(const std::function<bool(valet_unit_t&)>& accept) const
{
    const depth_guard_t guard(walk_depth_);
    // By key rather than by iterator: the callback may add companions, or put the order right.
    auto entry = order_.begin();
    while (entry != order_.end()) {
        const follow_key_t key = entry->first;
        if (const valet_ptr companion = entry->second.lock()) {
            if (accept(*companion))
                return true;
            entry = order_.upper_bound(key);
        } else if (guard.outermost()) {
            entry = order_.erase(entry);
        } else {
            ++entry;
        }
    }
    return false;
}

void companion_registry_t::for_each(const std::function<void(valet_unit_t&)>& visit) const
{
    any([&](valet_unit_t& companion) {
        visit(companion);
        return false;
    });
}

std::vector<valet_ptr> companion_registry_t::list(bool alive_only) const
{
    std::vector<valet_ptr> out;
    for_each([&](valet_unit_t& companion) {
        if (!alive_only || companion.is_alive())
            out.push_back(companion.shared_self());
    });
    return out;
}

unit_list_t companion_registry_t::collect_companions(bool alive_only) const
{
    unit_list_t out;
    for_each([&](valet_unit_t& companion) {
        if (companion.has_passive(info::passive::darkens))
            return;
        if (!alive_only || companion.is_alive())
            out.push_back(companion.shared_self());
    });
    return out;
}

bool companion_registry_t::companions_present(bool alive_only) const
{
    return any([&](valet_unit_t& companion) { return !alive_only || companion.is_alive(); });
}

valet_ptr companion_registry_t::find_unit(std::int32_t data_id, bool alive_only) const
{
    const auto found = by_data_id_.find(data_id);
    if (found == by_data_id_.end())
        return nullptr;
    valet_ptr companion = found->second.lock();
    return companion && (!alive_only || companion->is_alive()) ? companion : nullptr;
}

valet_ptr companion_registry_t::by_serial(serial_t serial, bool alive_only) const
{
    const auto found = by_serial_.find(serial);
    if (found == by_serial_.end())
        return nullptr;
    valet_ptr companion = found->second.lock();
    return companion && (!alive_only || companion->is_alive()) ? companion : nullptr;
}

std::optional<follow_key_t> companion_registry_t::key_of(serial_t serial) const
{
    const auto found = keys_.find(serial);
    if (found == keys_.end())
        return std::nullopt;
    return found->second;
}

std::int32_t companion_registry_t::count_living_companions() const
{
    std::int32_t count = 0;
    for_each([&](const valet_unit_t& companion) { count += companion.is_alive() ? 1 : 0; });
    return count;
}

std::int32_t companion_registry_t::next_order() const
{
    std::int32_t highest = -1;
    for (const auto& [key, weak] : order_)
        highest = std::max(highest, key.order);
    return highest + 1;
}

valet_ptr companion_registry_t::first_companion(bool alive_only) const
{
    valet_ptr found;
    any([&](valet_unit_t& companion) {
        if (alive_only && !companion.is_alive())
            return false;
        found = companion.shared_self();
        return true;
    });
    return found;
}

valet_ptr companion_registry_t::next_companion(const unit_t& unit, bool alive_only) const
{
    const std::optional<follow_key_t> key = key_of(unit.serial());
    if (!key)
        return first_companion(alive_only);
    for (auto entry = order_.upper_bound(*key); entry != order_.end(); ++entry) {
        valet_ptr companion = entry->second.lock();
        if (companion && (!alive_only || companion->is_alive()))
            return companion;
    }
    return nullptr;
}

valet_ptr companion_registry_t::previous_companion(const unit_t& unit, bool alive_only) const
{
    const std::optional<follow_key_t> key = key_of(unit.serial());
    if (!key)
        return nullptr;
    for (auto entry = std::make_reverse_iterator(order_.lower_bound(*key)); entry != order_.rend();
         ++entry) {
        valet_ptr companion = entry->second.lock();
        if (companion && (!alive_only || companion->is_alive()))
            return companion;
    }
    return nullptr;
}

} // namespace pellmar::battle
