#include "core/toplevel_draw_list.h"

#include <algorithm>

ToplevelDrawList toplevel_draw_list;

void ToplevelDrawList::add(std::int32_t order, const void* owner, std::function<void()> draw)
{
    const auto place = std::ranges::upper_bound(entries_, order, {}, &Entry::order);
    entries_.insert(place, std::make_shared<Entry>(order, owner, std::move(draw)));
}

void ToplevelDrawList::remove(const void* owner)
{
    std::erase_if(entries_, [owner](const auto& entry) { return entry->owner == owner; });
}

void ToplevelDrawList::draw() const
{
    for (const auto& due : std::vector<std::weak_ptr<Entry>>(entries_.begin(), entries_.end()))
        if (const auto entry = due.lock())
            entry->draw();
}
