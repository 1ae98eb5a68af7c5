#include "bindings/item_selection.h"

namespace bindings {

using namespace pellmar::data;

void item_selection_t::select(place_t place)
{
    place_ = place;
    made_.reset();
}

void item_selection_t::hold(const item_t& item)
{
    made_ = item;
    place_.reset();
}

const item_t* item_selection_t::item() const
{
    if (made_)
        return &*made_;
    return place_ ? item_list(place_->store).at(place_->index) : nullptr;
}

item_t* item_selection_t::item_for_change()
{
    if (made_)
        return &*made_;
    return item() ? &item_list_for_change(place_->store)[place_->index] : nullptr;
}

item_selection_t& item_selection()
{
    static item_selection_t selection;
    return selection;
}

} // namespace bindings
