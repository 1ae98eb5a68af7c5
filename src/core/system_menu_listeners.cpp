#include "core/system_menu_listeners.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct Entry {
    SystemMenuListener listener;
    void* user_data;

    bool operator==(const Entry&) const = default;
};

std::vector<std::shared_ptr<Entry>> entries;

} // namespace

bool AddSystemMenuListener(SystemMenuListener listener, void* user_data)
{
    entries.push_back(std::make_shared<Entry>(listener, user_data));
    return true;
}

bool RemoveSystemMenuListener(SystemMenuListener listener, void* user_data)
{
    const auto found = std::ranges::find_if(entries, [&](const auto& entry) {
        return *entry == Entry{listener, user_data};
    });
    if (found == entries.end())
        return false;
    entries.erase(found);
    return true;
}

void NotifySystemMenuListeners(bool opening, bool keep)
{
    std::vector<std::weak_ptr<Entry>> audience(entries.begin(), entries.end());
    if (!opening)
        std::ranges::reverse(audience);
    for (const auto& member : audience)
        if (const auto entry = member.lock())
            entry->listener(opening, keep, entry->user_data);
}
