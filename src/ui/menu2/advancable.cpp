#include "ui/menu2/advancable.h"

#include "ui/walk_list.h"

namespace menu2 {
namespace {

using CAdvancables = CBaseContainer<CAdvancable>;

/// Never destroyed, since its members may outlive any other static.
CAdvancables& advancables()
{
    static auto* const list = new CAdvancables;
    return *list;
}

} // namespace

CAdvancable::CAdvancable()
{
    advancables().push_front(*this);
}

CAdvancable::~CAdvancable()
{
    advancables().remove(*this);
}

void CAdvancable::AdvanceAll(double dt)
{
    advancables().for_each(CAdvancables::Order::front_to_back,
                           [dt](CAdvancable& each) { each.Advance(dt); });
}

} // namespace menu2
