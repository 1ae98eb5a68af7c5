#include "adv/sprite/sprite.h"

#include <algorithm>

namespace {

/// Never destroyed: sprites held by other globals, such as the scene objects, end after it would.
std::vector<ISprite*>& live_sprites()
{
    static auto* sprites = new std::vector<ISprite*>;
    return *sprites;
}

int next_serial()
{
    static int counter = 0;
    return ++counter;
}

/// Keeps the object alive for nobody: the sprite owns itself, and only watchers hold this.
std::shared_ptr<ISprite> self_reference(ISprite* sprite)
{
    return std::shared_ptr<ISprite>(sprite, [](ISprite*) {});
}

} // namespace

ISprite::ISprite() : serial_(next_serial()), self_(self_reference(this))
{
    live_sprites().push_back(this);
}

ISprite::ISprite(const ISprite& source)
    : SpriteState(source), serial_(next_serial()), plays_(source.plays_),
      self_(self_reference(this))
{
    live_sprites().push_back(this);
}

ISprite::~ISprite()
{
    self_.reset();
    std::erase(live_sprites(), this);
}

bool ISprite::Load(std::u16string_view name, int mipLevels)
{
    // What was played belongs to the old data.
    animation = nullptr;
    pattern = -1;
    inFrameList = false;
    listPos = pc = 0;
    ++plays_;
    data = SpriteData::Acquire(name, mipLevels);
    if (!data)
        return false;
    scale = {1, 1, 1};
    color = 0xFFFFFFFF;
    filter = 1;
    manualUpdate = false;
    return true;
}

void ISprite::CloneInto(ISprite& target) const
{
    static_cast<SpriteState&>(target) = *this;
    target.plays_ = plays_ + 1;
    target.serial_ = next_serial();
}

int ISprite::FindAnimation(std::string_view name) const
{
    return data ? data->FindAnimation(name) : -1;
}

const AnimationRecord* ISprite::FindAnimationRecord(std::string_view name) const
{
    const int index = FindAnimation(name);
    return index < 0 ? nullptr : &data->animations[static_cast<std::size_t>(index)];
}

RECT ISprite::GetRect() const
{
    return data ? bounds : RECT{0, 0, -1, -1};
}

const std::vector<ISprite*>& ISpriteList()
{
    return live_sprites();
}

std::unique_ptr<ISprite> CreateSprite(std::u16string_view name, int mipLevels)
{
    auto sprite = std::make_unique<ISprite>();
    if (!sprite->Load(name, mipLevels))
        return nullptr;
    return sprite;
}
