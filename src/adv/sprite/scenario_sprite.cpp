#include "adv/sprite/scenario_sprite.h"

#include "device/graphics/state_guards.h"

#include <algorithm>

namespace {

CSprite::LinkPoint::Kind kind_by_count(std::size_t points)
{
    using Kind = CSprite::LinkPoint::Kind;
    switch (points) {
    case 0: return Kind::kNone;
    case 1: return Kind::kMark;
    case 2: return Kind::kRectangle;
    default: return Kind::kPolygon;
    }
}

/// Whether a point lies inside a polygon, by the crossings of a ray to the right.
bool polygon_contains(const std::vector<D3DXVECTOR2>& corners, const D3DXVECTOR2& point)
{
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const D3DXVECTOR2& a = corners[i];
        const D3DXVECTOR2& b = corners[j];
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

} // namespace

D3DXVECTOR2 CSprite::LinkPoint::Centre() const
{
    if (points.empty())
        return {};
    D3DXVECTOR2 sum;
    for (const D3DXVECTOR2& point : points)
        sum += point;
    return sum / static_cast<float>(points.size());
}

bool CSprite::LinkPoint::Contains(const D3DXVECTOR2& point) const
{
    if (kind == kRectangle) {
        const D3DXVECTOR2& a = points[0];
        const D3DXVECTOR2& b = points[1];
        return point.x >= std::min(a.x, b.x) && point.x < std::max(a.x, b.x) &&
               point.y >= std::min(a.y, b.y) && point.y < std::max(a.y, b.y);
    }
    return kind == kPolygon && polygon_contains(points, point);
}

std::unique_ptr<CSprite> CSprite::Create(std::u16string_view name)
{
    auto sprite = std::make_unique<CSprite>();
    if (!sprite->Load(name, 1))
        return nullptr;
    return sprite;
}

std::vector<CSprite::LinkPoint> CSprite::LinkPoints() const
{
    std::vector<LinkPoint> links;
    if (!data)
        return links;
    // The points lie as the cells do: mirrored about the origin, scaled, then moved.
    const float across = flags & SpriteFlags::kMirrorX ? -scale.x : scale.x;
    const float down = flags & SpriteFlags::kMirrorY ? -scale.y : scale.y;
    for (const SpritePointList& list : data->pointLists) {
        LinkPoint link;
        link.kind = kind_by_count(list.size());
        for (const POINT& point : list)
            link.points.push_back({position.x + static_cast<float>(point.x) * across,
                                   position.y + static_cast<float>(point.y) * down});
        links.push_back(std::move(link));
    }
    return links;
}

bool CSprite::HitTest(const D3DXVECTOR2& point) const
{
    const std::vector<LinkPoint> links = LinkPoints();
    if (std::ranges::any_of(links, &LinkPoint::IsArea))
        return std::ranges::any_of(links,
                                   [&](const LinkPoint& link) { return link.Contains(point); });
    const RECT drawnRect = GetRect();
    return point.x >= static_cast<float>(drawnRect.left) &&
           point.x < static_cast<float>(drawnRect.right) &&
           point.y >= static_cast<float>(drawnRect.top) &&
           point.y < static_cast<float>(drawnRect.bottom);
}

void CSprite::DrawPending()
{
    std::vector<std::weak_ptr<ISprite>> pending;
    for (ISprite* sprite : ISpriteList())
        if ((sprite->flags & SpriteFlags::kShown) && !sprite->drawn &&
            dynamic_cast<CSprite*>(sprite))
            pending.push_back(sprite->watch());
    if (pending.empty())
        return;
    const pellmar::graphic::state_guard_t states;
    for (const std::weak_ptr<ISprite>& watched : pending)
        if (const std::shared_ptr<ISprite> sprite = watched.lock())
            sprite->DrawScreen(true);
}
