#pragma once

#include "platform/basic_types.h"
#include "platform/math/matrix.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

class D3DMeshContainer;

/// One skinning of one mesh. It takes the bones' matrices as they are when it is made, so the model
/// may move on while it waits or runs.
class SkinningJob {
public:
    explicit SkinningJob(D3DMeshContainer& skinned);

    const D3DMeshContainer* container() const { return container_; }

    /// Writes the working mesh; on any thread.
    HRESULT ApplySkinning() const;

private:
    D3DMeshContainer* container_;
    std::vector<D3DXMATRIX> transforms_;
};

/// Threads that run skinning jobs, never two at once for the same mesh.
class SkinningPool {
public:
    /// Leaves one processor to the main thread, but has two to eight workers.
    static unsigned workers_for(unsigned processors);

    explicit SkinningPool(unsigned worker_count);
    /// Finishes the jobs first.
    ~SkinningPool();

    std::size_t size() const { return workers_.size(); }

    /// A job that still waits for the same mesh is replaced. A failure is not reported; the mesh
    /// keeps its shape.
    void submit(SkinningJob job);

    void wait_until_idle();

private:
    void work();
    std::deque<SkinningJob>::iterator free_job();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<SkinningJob> jobs_;
    std::set<const D3DMeshContainer*> busy_;
    bool quit_ = false;
    std::vector<std::jthread> workers_;
};
