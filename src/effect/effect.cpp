#include "effect/effect.h"

#include "effect/effect_system.h"

namespace {

bool has_counter(int group)
{
    return group >= 0 && group < effect_layer::count;
}

} // namespace

std::uint32_t spawn_update_mask(std::uint32_t wanted)
{
    return EffectSystem.spawnClass2 && wanted != effect_class::all ? effect_class::second : wanted;
}

SpawnClass2Scope::SpawnClass2Scope(bool on, Afterwards afterwards)
    : afterwards_(afterwards == Afterwards::restore && EffectSystem.spawnClass2)
{
    EffectSystem.spawnClass2 = on;
}

CEffect::CEffect(int group, std::uint32_t updateMask, std::uint32_t drawMask, double initialTime,
                 RegisterMode mode)
    : group(group), updateMask(spawn_update_mask(updateMask)), drawMask(drawMask),
      volume(EffectSystem.currentVolume), time(initialTime)
{
    if (mode != RegisterMode::none)
        Register(mode);
}

CEffect::~CEffect()
{
    Unregister();
}

void CEffect::Register(RegisterMode mode)
{
    if (registered || mode == RegisterMode::none)
        return;
    registered = true;
    const bool append = mode == RegisterMode::append ||
                        (mode == RegisterMode::by_group &&
                         (group == effect_layer::on_ground || group == effect_layer::blended));
    slot = append ? EffectSlotAppend(this) : EffectSlotAlloc(this);
    if (slot != -1 && has_counter(group))
        ++EffectSystem.liveCount[group];
}

void CEffect::Unregister()
{
    if (!registered)
        return;
    registered = false;
    EffectTable& table = EffectSystem;
    if (slot >= 0 && static_cast<std::size_t>(slot) < table.slots.size() && table.slots[slot] == this) {
        table.slots[slot] = nullptr;
        table.freeSlots.push_back(slot);
    }
    if (has_counter(group))
        --table.liveCount[group];
}
