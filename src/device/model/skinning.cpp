#include "device/model/skinning.h"

#include "corex/system_report.h"
#include "device/model/object.h"
#include "device/model/skinning_pool.h"

#include <algorithm>
#include <utility>

namespace {

struct Skinning {
    int batch_depth = 0;

    /// The models with queued work. Workers never own one, so none is destroyed on their threads.
    std::vector<std::shared_ptr<D3DObject>> pending;

    std::unique_ptr<SkinningPool> pool;
};

Skinning& skinning()
{
    static Skinning state;
    return state;
}

} // namespace

SkinningBatch::SkinningBatch()
{
    ++skinning().batch_depth;
}

SkinningBatch::~SkinningBatch()
{
    if (--skinning().batch_depth == 0)
        SyncLoaderThreads();
}

bool IsSkinningPending()
{
    return !skinning().pending.empty();
}

void SyncLoaderThreads()
{
    if (!IsSkinningPending())
        return;
    skinning().pool->wait_until_idle();
    // Taken out before they are dropped, as a dying model may come back here.
    const auto finished = std::exchange(skinning().pending, {});
}

HRESULT ApplySkinningNow(D3DMeshContainer& container)
{
    SyncLoaderThreads();
    return container.skin() ? SkinningJob(container).ApplySkinning() : S_OK;
}

void StopSkinningWorkers()
{
    SyncLoaderThreads();
    skinning().pool.reset();
}

std::size_t SkinningWorkerCount()
{
    return skinning().pool ? skinning().pool->size() : 0;
}

HRESULT D3DObject::QueueLoad(D3DMeshContainer& container)
{
    Skinning& state = skinning();
    if (state.batch_depth <= 0)
        return ApplySkinningNow(container);
    if (!container.skin())
        return S_OK;

    if (!state.pool) {
        const int processors = BuildSystemReport().logical_processors;
        state.pool = std::make_unique<SkinningPool>(
            SkinningPool::workers_for(static_cast<unsigned>(std::max(processors, 0))));
    }
    state.pending.push_back(shared_from_this());
    state.pool->submit(SkinningJob(container));
    return S_OK;
}
