#include "platform/mesh/x_data.h"
#include "platform/mesh/x_scene.h"

#include <map>

namespace platform {
namespace {

constexpr double default_ticks_per_second = 4800;

enum class KeyKind : std::uint32_t { rotation, scale, translation, matrix, matrix_too };

using Transforms = std::map<std::string_view, const D3DXMATRIX*>;

void gather_transforms(const XFrame& frame, Transforms& transforms)
{
    transforms.try_emplace(frame.name, &frame.transform);
    for (const XFrame& child : frame.children)
        gather_transforms(child, transforms);
}

void add_key(AnimationChannel& channel, KeyKind kind, double tick, XData values)
{
    switch (kind) {
    case KeyKind::rotation: {
        // The file has w first, and the turn that undoes the frame's.
        const auto [w, x, y, z] = values.read<std::array<float, 4>>();
        channel.rotations.push_back({tick, D3DXQuaternionNormalize({-x, -y, -z, w})});
        return;
    }
    case KeyKind::scale: return channel.scales.push_back({tick, values.read<D3DXVECTOR3>()});
    case KeyKind::translation:
        return channel.translations.push_back({tick, values.read<D3DXVECTOR3>()});
    case KeyKind::matrix:
    case KeyKind::matrix_too: {
        const Pose pose = Pose::from_matrix(values.read<D3DXMATRIX>());
        channel.scales.push_back({tick, pose.scale});
        channel.rotations.push_back({tick, pose.rotation});
        channel.translations.push_back({tick, pose.translation});
        return;
    }
    }
    throw XFileError("an animation key is of an unknown kind");
}

void read_keys(const XObject& object, AnimationChannel& channel)
{
    XData data(object);
    const auto kind = data.read<KeyKind>();
    for (auto left = data.read<std::uint32_t>(); left > 0; --left) {
        const auto tick = data.read<std::uint32_t>();
        const std::size_t size = data.count(sizeof(float)) * sizeof(float);
        add_key(channel, kind, tick, XData(data.bytes(size), "an animation key"));
    }
}

template <class T>
void complete(std::vector<AnimationKey<T>>& keys, const T& at_rest)
{
    if (keys.empty())
        keys.push_back({0, at_rest});
    std::ranges::stable_sort(keys, {}, &AnimationKey<T>::tick);
}

AnimationChannel read_channel(const XObject& animation, const Transforms& transforms)
{
    AnimationChannel channel;
    for (const XObject& child : animation.children) {
        if (child.is_reference())
            channel.frame = child.name;
        else if (child.type == xtype::animation_key)
            read_keys(child, channel);
    }

    const auto frame = transforms.find(channel.frame);
    const Pose rest = frame == transforms.end() ? Pose() : Pose::from_matrix(*frame->second);
    complete(channel.scales, rest.scale);
    complete(channel.rotations, rest.rotation);
    complete(channel.translations, rest.translation);
    return channel;
}

AnimationSet read_set(const XObject& set, double ticks_per_second, const Transforms& transforms)
{
    std::vector<AnimationChannel> channels;
    for (const XObject& child : set.children) {
        if (child.type == xtype::animation)
            channels.push_back(read_channel(child, transforms));
    }
    std::erase_if(channels, [](const AnimationChannel& channel) { return channel.frame.empty(); });
    return {set.name, ticks_per_second, std::move(channels)};
}

} // namespace

std::vector<AnimationSet> read_animation_sets(const XFile& file, const XFrame& root)
{
    Transforms transforms;
    gather_transforms(root, transforms);

    std::vector<AnimationSet> sets;
    double ticks_per_second = default_ticks_per_second;
    for (const XObject& object : file.objects()) {
        if (object.type == xtype::animation_set) {
            sets.push_back(read_set(object, ticks_per_second, transforms));
        } else if (object.type == xtype::ticks_per_second) {
            ticks_per_second = XData(object).read<std::uint32_t>();
            if (ticks_per_second == 0)
                throw XFileError("a second has no ticks");
        }
    }
    return sets;
}

} // namespace platform
