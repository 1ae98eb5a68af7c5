#pragma once

#include "platform/basic_types.h"

#include <cstddef>

// Skinned meshes are deformed on the processor: at once, or inside a batch by a pool of workers.
// Everything here is for the main thread.

class D3DMeshContainer;

/// While one exists, `D3DObject::QueueLoad` hands its work to the pool. The end of the outermost
/// waits for it.
class SkinningBatch {
public:
    SkinningBatch();
    SkinningBatch(const SkinningBatch&) = delete;
    SkinningBatch& operator=(const SkinningBatch&) = delete;
    ~SkinningBatch();
};

/// Waits until all queued meshes are skinned, and lets go of their models. With nothing pending it
/// costs next to nothing.
void SyncLoaderThreads();

bool IsSkinningPending();

/// Skins a mesh on this thread, after any pending work. A rigid one is left alone.
HRESULT ApplySkinningNow(D3DMeshContainer& container);

/// Finishes the pending work and ends the workers. The next batch starts new ones.
void StopSkinningWorkers();

/// The workers that are running.
std::size_t SkinningWorkerCount();
