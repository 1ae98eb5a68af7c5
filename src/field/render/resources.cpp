#include "corex/app_settings.h"
#include "corex/files/file_names.h"
#include "device/graphics/application.h"
#include "device/graphics/effect.h"
#include "device/graphics/texture.h"
#include "device/model/mesh_container.h"
#include "field/render/shared_state.h"
#include "field/subset.h"

#include <bit>

namespace flag = MaterialFlags;

namespace {

constexpr int largest_level = 8;

/// Every feature is kept only while it is wanted, and is lost when what it needs cannot be had.
class Provider {
public:
    explicit Provider(const FieldSettings& settings) : settings_(settings)
    {
        const platform::Texture& back_buffer = *D3DApp::Device().GetBackBuffer();
        screen_ = back_buffer.bounds();
        base_size_ =
            std::bit_ceil(std::max(std::min(back_buffer.width(), back_buffer.height()), 256u));
    }

    void ProvideMirrors()
    {
        const int level = std::min<int>(AppSettings.ReflectLevel, largest_level);
        const bool wanted = AppSettings.BumpEnable && level > 0;
        const std::uint32_t size = wanted ? Reduced(base_size_ << (level - 1)) : 0;
        Target(shared_.reflection, flag::reflect, wanted, size / 4, size / 4, u"REFLECT");
        Target(shared_.under_water, flag::under_water, wanted, size / 2, size / 2, u"UNDER");
        Picture(shared_.sky, flag::sky, shared_.reflection ? settings_.sky.image : u"");

        const D3DTexture* const largest =
            (shared_.under_water ? shared_.under_water : shared_.reflection).get();
        if (!largest)
            shared_.mirror_depth.reset();
        else if (const auto side = largest->textureWidth;
                 !shared_.mirror_depth || shared_.mirror_depth->width() != side)
            shared_.mirror_depth = D3DApp::Device().CreateTexture(side, side, D3DFMT_D24S8);
    }

    void ProvideGlare()
    {
        // Mend: settings that ask for no glare release the targets but leave the field's glare
        // bit as its load set it, so that glare turned back on in the settings shows again at
        // once rather than from the next field on. A failed target still clears the bit.
        const bool wanted = AppSettings.GlareEnable && settings_.glare.directions != 0 &&
                            settings_.glare.steps != 0;
        const std::uint32_t size = Reduced(base_size_ / 8);
        Target(shared_.scene, flag::glare, wanted, screen_.width(), screen_.height(), u"SCENE");
        Target(shared_.glare, flag::glare, wanted, size, size, u"GLARE");
        Target(shared_.glare_smears, flag::glare, wanted && shared_.glare, size, size,
               u"GLARE_SMEARS");
    }

    void ProvideBackground()
    {
        Picture(shared_.background, flag::background_image, settings_.background.image);
    }

    void ProvideShadows(std::span<const CModel* const> ground)
    {
        // Mend: settings without a shadow shade, or with shadows turned off, release the map but
        // leave the field's shadow bits as its load set them, so that later settings that shade
        // find them; a map or effect that cannot be made still clears them.
        if (settings_.shadow_map.shade == 0 || !AppSettings.ShadowEnable ||
            !shared_.has(flag::shadows)) {
            shared_.shadow.reset();
            return;
        }
        const std::uint32_t size = Reduced(base_size_);
        if (!shared_.shadow || shared_.shadow->shadow_map->textureWidth != size) {
            ShadowState& shadow = shared_.shadow.emplace();
            if (FAILED(LoadShadowEffect(shadow)) || FAILED(CreateShadowMap(shadow, size, size))) {
                shared_.features &= ~flag::shadows;
                shared_.shadow.reset();
                return;
            }
        }
        // The ground may change while the map is kept, as when a dungeon builds its next floor.
        shared_.shadow->scene_box = ReceiverBox(ground);
        shared_.shadow->shade = settings_.shadow_map.shade;
        shared_.shadow->bias = settings_.shadow_map.bias;
    }

    void ProvideEffect()
    {
        if (!(AppSettings.BumpEnable && shared_.has(flag::normal_map)) && !shared_.shadow) {
            shared_.effect.reset();
        } else if (!shared_.effect && FAILED(shared_.effect.emplace().Load())) {
            shared_.features &= ~flag::normal_map;
            shared_.effect.reset();
        }
    }

private:
    static std::uint32_t Reduced(std::uint32_t size)
    {
        return std::max(size / FieldReduceDivisor(), 4u);
    }

    static platform::BoundingBox placed(const platform::BoundingBox& box, const D3DXMATRIX& world)
    {
        platform::BoundingBox moved;
        for (int corner = 0; corner < 8; ++corner)
            moved.widen(D3DXVec3TransformCoord({corner & 1 ? box.max.x : box.min.x,
                                                corner & 2 ? box.max.y : box.min.y,
                                                corner & 4 ? box.max.z : box.min.z},
                                               world));
        return moved;
    }

    /// Where the solid receivers of the ground lie, at every copy of each: a floor built of pieces
    /// takes shadows all over, and not only where the first piece stands.
    static platform::BoundingBox ReceiverBox(std::span<const CModel* const> ground)
    {
        using enum MaterialBlend;
        constexpr MaterialBlend solid[] = {copy, anti, mask, copym, copya};

        platform::BoundingBox box;
        for (const CModel* model : ground) {
            if (!model || !model->extension() || model->copies.empty())
                continue;
            platform::BoundingBox own;
            for (const SubsetDraw& subset : model->extension()->subsets)
                if (subset.has(flag::receiver) && std::ranges::count(solid, subset.blend) > 0)
                    own.widen(placed(subset.box, subset.world_matrix()));
            if (own.empty())
                continue;
            for (const D3DXVECTOR3& offset : model->copies) {
                box.widen(own.min + offset);
                box.widen(own.max + offset);
            }
        }
        return box;
    }

    void Target(std::shared_ptr<D3DTexture>& target, std::uint32_t feature, bool wanted,
                std::uint32_t width, std::uint32_t height, std::u16string_view name)
    {
        if (!wanted || !shared_.has(feature)) {
            target.reset();
        } else if (!target || target->textureWidth != width || target->textureHeight != height) {
            if (SUCCEEDED(D3DTexture::CreateNew(target, width, height)))
                target->SetName(name);
            else
                Lose(target, feature);
        }
    }

    void Picture(std::shared_ptr<D3DTexture>& picture, std::uint32_t feature,
                 std::u16string_view name)
    {
        if (name.empty()) {
            picture.reset();
        } else if (!picture && shared_.has(feature)) {
            const std::uint32_t usual =
                std::exchange(texture_reduction_divisor, FieldReduceDivisor());
            D3DTexture::LoadFile(CreateFileName(file_row::map_mesh, name), picture);
            texture_reduction_divisor = usual;
            if (!picture || !picture->texture)
                Lose(picture, feature);
        }
    }

    void Lose(std::shared_ptr<D3DTexture>& texture, std::uint32_t feature)
    {
        texture.reset();
        shared_.features &= ~feature;
    }

    FieldSharedState& shared_ = field_shared_state();
    const FieldSettings& settings_;
    RECT screen_;
    std::uint32_t base_size_; ///< The power of two that covers the screen's shorter side.
};

} // namespace

std::uint32_t SupportedFieldFeatures()
{
    constexpr std::uint32_t need_shaders =
        flag::mirrors | flag::normal_map | flag::cube_map | flag::shadows;
    return CanUsePixelShader20() && CanUseVertexShader20() ? ~0u : ~need_shaders;
}

std::uint32_t FieldReduceDivisor()
{
    return 1u << std::clamp<int>(AppSettings.FieldReduce, 0, largest_level);
}

void PrepareResources(const FieldSettings& settings, std::span<const CModel* const> ground)
{
    field_shared_state().features &= SupportedFieldFeatures();
    Provider provider(settings);
    provider.ProvideMirrors();
    provider.ProvideGlare();
    provider.ProvideBackground();
    provider.ProvideShadows(ground);
    provider.ProvideEffect();
}
