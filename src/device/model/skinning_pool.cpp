#include "device/model/skinning_pool.h"

#include "device/model/mesh_container.h"

#include <algorithm>

SkinningJob::SkinningJob(D3DMeshContainer& skinned) : container_(&skinned)
{
    const auto& bones = skinned.skin()->bones();
    transforms_.reserve(bones.size());
    for (std::size_t i = 0; i < skinned.bone_matrices.size(); ++i)
        transforms_.push_back(bones[i].offset * *skinned.bone_matrices[i]);
}

HRESULT SkinningJob::ApplySkinning() const
{
    D3DMeshContainer& target = *container_;
    // A model that holds still keeps its vertices, and the device need not take them again.
    if (!target.skinned_pose_.empty() && target.skinned_pose_ == transforms_)
        return S_OK;
    if (!target.skin_->UpdateSkinnedMesh(transforms_, *target.bind_pose_, target.mesh_)) {
        target.skinned_pose_.clear();
        return E_FAIL;
    }
    target.skinned_pose_ = transforms_;
    return S_OK;
}

unsigned SkinningPool::workers_for(unsigned processors)
{
    return std::clamp(std::max(processors, 1u) - 1, 2u, 8u);
}

SkinningPool::SkinningPool(unsigned worker_count)
{
    for (unsigned i = 0; i < worker_count; ++i)
        workers_.emplace_back([this] { work(); });
}

SkinningPool::~SkinningPool()
{
    wait_until_idle();
    const std::lock_guard lock(mutex_);
    quit_ = true;
    wake_.notify_all();
}

void SkinningPool::submit(SkinningJob job)
{
    const std::lock_guard lock(mutex_);
    const auto waiting = std::ranges::find(jobs_, job.container(), &SkinningJob::container);
    if (waiting != jobs_.end())
        *waiting = std::move(job);
    else
        jobs_.push_back(std::move(job));
    wake_.notify_one();
}

void SkinningPool::wait_until_idle()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return jobs_.empty() && busy_.empty(); });
}

std::deque<SkinningJob>::iterator SkinningPool::free_job()
{
    return std::ranges::find_if(
        jobs_, [&](const SkinningJob& job) { return !busy_.contains(job.container()); });
}

/// A job that is held back by a busy mesh needs no waking: that mesh's worker looks again.
void SkinningPool::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return quit_ || free_job() != jobs_.end(); });
        if (quit_)
            return;

        const auto next = free_job();
        const SkinningJob job = std::move(*next);
        jobs_.erase(next);
        busy_.insert(job.container());

        lock.unlock();
        job.ApplySkinning();
        lock.lock();

        busy_.erase(job.container());
        idle_.notify_all();
    }
}
