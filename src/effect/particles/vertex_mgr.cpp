#include "effect/particles/vertex_mgr.h"

#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "effect/effect_system.h"
#include "effect/particles/vertices.h"

#include <algorithm>
#include <array>

namespace {

using namespace pellmar::graphic;


std::array<CVertexMgr*, CVertexMgr::layer_count> managers{};

/// The vertices of the batch being filled, shared by all layers: one draws at a time.
alignas(16) std::array<std::byte, batch_vertices * sizeof(ScreenVertex)> batch_buffer;

/// The particles that go to the device in one draw: alike in texture, depth test and geometry.
class Batch {
public:
    void Add(CBillboard& particle)
    {
        const int corners = geometry_corners(particle.geometry());
        // Mend: a batch is drawn before a particle would run past the buffer, which a batch of
        // three-cornered particles would otherwise do at 1,023 of its 1,024 vertices.
        if (!Fits(particle) || fill_ + corners > batch_vertices)
            Flush();
        if (fill_ == 0) {
            texture_ = particle.texture.get();
            zEnable_ = particle.zEnable;
            geometry_ = particle.geometry();
        }
        fill_ += particle.WriteVertices(batch_buffer.data() + fill_ * geometry_stride(geometry_));
    }

    void Flush()
    {
        if (fill_ == 0)
            return;
        platform::GraphicsDevice& device = D3DApp::Device();
        device.SetFVF(geometry_fvf(geometry_));
        D3D_SetTexture(0, texture_);
        device.SetRenderState(D3DRS_ZENABLE, zEnable_ ? 1u : 0u);
        const auto count = static_cast<std::uint32_t>(fill_);
        const std::uint32_t stride = geometry_stride(geometry_);
        if (geometry_ == ParticleGeometry::screen_triangle)
            device.DrawPrimitiveUP(D3DPT_TRIANGLELIST, count / 3, batch_buffer.data(), stride);
        else
            device.DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, count, count / 2,
                                          quad_indices().data(), D3DFMT_INDEX16,
                                          batch_buffer.data(), stride);
        fill_ = 0;
    }

private:
    bool Fits(const CBillboard& particle) const
    {
        return fill_ == 0 || (particle.texture.get() == texture_ &&
                              particle.zEnable == zEnable_ && particle.geometry() == geometry_);
    }

    const D3DTexture* texture_ = nullptr;
    bool zEnable_ = true;
    ParticleGeometry geometry_ = ParticleGeometry::screen_quad;
    int fill_ = 0;
};

/// Mend: a layer outside the sixteen goes to the nearest one rather than past the table.
int manager_layer(int layer)
{
    return std::clamp(layer, 0, CVertexMgr::layer_count - 1);
}

} // namespace

std::span<const std::uint16_t> quad_indices()
{
    static const auto indices = [] {
        std::array<std::uint16_t, batch_quads * 6> list{};
        for (int quad = 0; quad < batch_quads; ++quad) {
            const int first = quad * 4;
            const std::array<int, 6> corners = {first,     first + 1, first + 2,
                                                first + 2, first + 1, first + 3};
            for (int k = 0; k < 6; ++k)
                list[quad * 6 + k] = static_cast<std::uint16_t>(corners[k]);
        }
        return list;
    }();
    return indices;
}

CVertexMgr::CVertexMgr(int layer)
    : CEffect(layer, effect_class::all, effect_class::all, 0, RegisterMode::by_group)
{
    managers[layer] = this;
}

CVertexMgr::~CVertexMgr()
{
    for (std::unique_ptr<CBillboard>& particle : particles_) {
        if (particle && particle->kept) {
            particle->managed = false;
            particle.release();
        }
    }
    if (managers[group] == this)
        managers[group] = nullptr;
}

CBillboard* CVertexMgr::AddPrimitive(std::unique_ptr<CBillboard> particle)
{
    if (!particle)
        return nullptr;
    CBillboard& added = *particle;
    added.layer = manager_layer(added.layer);
    CVertexMgr*& manager = managers[added.layer];
    if (!manager)
        manager = new CVertexMgr(added.layer);

    added.managed = true;
    auto& table = manager->particles_;
    if (manager->freeParticles_.empty()) {
        table.push_back(std::move(particle));
    } else {
        table[manager->freeParticles_.back()] = std::move(particle);
        manager->freeParticles_.pop_back();
    }
    return &added;
}

std::span<const std::unique_ptr<CBillboard>> CVertexMgr::Particles(int layer)
{
    if (layer < 0 || layer >= layer_count || !managers[layer])
        return {};
    return managers[layer]->particles_;
}

void CVertexMgr::Remove(std::size_t index)
{
    std::unique_ptr<CBillboard> particle = std::move(particles_[index]);
    freeParticles_.push_back(index);
    particle->managed = false;
    if (particle->kept) {
        particle->started = true;
        particle.release();
    }
}

bool CVertexMgr::Update(double dt)
{
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        CBillboard* const particle = particles_[i].get();
        if (!particle)
            continue;
        const double step = dt * particle->speed;
        if (particle->time < 0) {
            particle->time += step;
            if (particle->time < 0)
                continue;
        }
        const bool runs = particle->started && (particle->updateMask & EffectSystem.updateMask);
        const double advance = runs ? step : 0.0;
        particle->time += advance;
        if (particle->Update(advance))
            particle->started = true;
        else
            Remove(i);
    }
    return HasParticles();
}

bool CVertexMgr::Draw()
{
    if (!HasParticles() || !D3DApp::GetDevice())
        return false;
    const device_sampler_state_guard wrapU(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
    const device_sampler_state_guard wrapV(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
    const device_render_state_guard depth(D3DRS_ZENABLE, 0);
    const device_render_state_guard lighting(D3DRS_LIGHTING, 0);
    const fvf_guard fvf;
    const texture_stage_guard texture;
    const world_transform_guard world;

    Batch batch;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        CBillboard* const particle = particles_[i].get();
        if (!particle || particle->time < 0 || !(particle->drawMask & EffectSystem.drawMask))
            continue;
        if (!particle->started && !particle->Update(0)) {
            Remove(i);
            continue;
        }
        batch.Add(*particle);
    }
    batch.Flush();
    return HasParticles();
}
