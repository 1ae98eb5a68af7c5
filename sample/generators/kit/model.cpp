#include "kit/model.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>

namespace sample {
namespace {

constexpr int ticks_per_second = 60;
constexpr int ticks_per_key = 2;

constexpr char event_templates[] = R"(template AnimationEvent {
<5d1c7a90-3b62-4e0f-9a41-77e0c2b8f513>
DWORD tick; DWORD kind; DWORD value;
}
template AnimationEvents {
<46787183-a277-4ccb-b4fb-fa4eca5676f6>
STRING set; DWORD mode; DWORD count; array AnimationEvent events[count];
}
)";

int ticks(float seconds)
{
    return static_cast<int>(std::lround(seconds * ticks_per_second));
}

/// Values that each end in a semicolon.
template <class... Values>
std::string fields(const Values&... values)
{
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(5);
    ((text << values << ';'), ...);
    return text.str();
}

/// Values with commas between them, and a semicolon after the last.
template <class... Values>
std::string elements(const Values&... values)
{
    std::string text = fields(values...);
    std::replace(text.begin(), text.end() - 1, ';', ',');
    return text;
}

/// One element a line, without a count.
template <class Items, class Write>
std::string array(const Items& items, Write write)
{
    std::string text;
    for (const auto& item : items)
        text += (text.empty() ? "" : ",\n") + write(item);
    return text + ";\n";
}

template <class Items, class Write>
std::string list(const Items& items, Write write)
{
    return fields(std::size(items)) + "\n" + array(items, write);
}

std::string block(const std::string& heading, const std::string& contents)
{
    return heading + " {\n" + contents + "}\n";
}

std::string quoted(const std::string& text)
{
    return '"' + text + "\";\n";
}

std::string translation(const D3DXVECTOR3& by)
{
    return elements(1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, by.x, by.y, by.z,
                    1.f) +
           ";\n";
}

std::string vector_text(const D3DXVECTOR3& v)
{
    return fields(v.x, v.y, v.z);
}

std::string material_text(const material_t& material)
{
    const auto opaque = [](const color_t& c) { return fields(c.r, c.g, c.b) + ";\n"; };
    const color_t& color = material.color;
    std::string text = fields(color.r, color.g, color.b, color.a) + ";\n" + fields(material.power) +
                       "\n" + opaque(material.specular) + opaque(material.emissive);
    if (!material.texture.empty())
        text += block("TextureFilename", quoted(material.texture));
    return block("Material " + material.name, text);
}

std::string surface_text(const shape_t& shape, const D3DXVECTOR3& origin)
{
    const std::string faces = list(shape.triangles, [](const triangle_t& triangle) {
        return fields(3) + std::apply(elements<int, int, int>, triangle.corners);
    });
    const auto position = [&](const vertex_t& v) { return vector_text(v.position - origin); };
    const auto normal = [](const vertex_t& v) { return vector_text(v.normal); };
    const auto uv = [](const vertex_t& v) { return fields(v.uv.x, v.uv.y); };
    const auto color = [&](const vertex_t& v) {
        return fields(&v - shape.vertices.data(), v.color.r, v.color.g, v.color.b, v.color.a) + ";";
    };

    std::string materials =
        fields(shape.materials.size()) + "\n" +
        list(shape.triangles, [](const triangle_t& t) { return std::to_string(t.material); });
    for (const material_t& material : shape.materials)
        materials += material_text(material);

    return list(shape.vertices, position) + faces +
           block("MeshNormals", list(shape.vertices, normal) + faces) +
           block("MeshTextureCoords", list(shape.vertices, uv)) +
           block("MeshVertexColors", list(shape.vertices, color)) +
           block("MeshMaterialList", materials);
}

std::string events_text(const animation_t& animation)
{
    const auto entry = [](const animation_t::event_t& e) {
        return fields(ticks(e.seconds), e.kind, e.value);
    };
    return block("AnimationEvents",
                 quoted(animation.name) + fields(animation.holds) + list(animation.events, entry));
}

} // namespace

class model_writer_t {
public:
    explicit model_writer_t(const model_t& model) : model_(model)
    {
        for (const animation_t& animation : model.animations_) {
            for (const auto& [frame, motion] : animation.motions)
                animated_.insert(frame);
        }
    }

    std::string file() const
    {
        std::string sets;
        std::string events;
        for (const animation_t& animation : model_.animations_) {
            sets += animation_text(animation);
            if (animation.holds || !animation.events.empty())
                events += events_text(animation);
        }
        return "xof 0303txt 0032\n" + (events.empty() ? "" : event_templates + events) +
               block("AnimTicksPerSecond", fields(ticks_per_second) + "\n") +
               frame_text(model_.frames_.front()) + sets;
    }

private:
    using frame_t = model_t::frame_t;

    const frame_t& frame(const std::string& name) const
    {
        return model_.frames_[model_.index_of(name)];
    }

    D3DXVECTOR3 offset_from_parent(const frame_t& child) const
    {
        return child.parent.empty() ? child.position
                                    : child.position - frame(child.parent).position;
    }

    std::string frame_text(const frame_t& written) const
    {
        std::string text = block("FrameTransformMatrix", translation(offset_from_parent(written)));
        for (const auto& [name, shape] : written.meshes)
            text += block("Mesh " + name,
                          surface_text(shape, written.position) + skin_text(shape, written));
        for (const frame_t& child : model_.frames_) {
            if (child.parent == written.name)
                text += frame_text(child);
        }
        return block("Frame " + written.name, text);
    }

    /// In a skinned mesh, a vertex that was never bound follows the mesh's own frame.
    std::string skin_text(const shape_t& shape, const frame_t& owner) const
    {
        if (std::ranges::all_of(shape.vertices, [](const vertex_t& v) { return v.bones.empty(); }))
            return {};

        using weight_t = std::pair<std::size_t, float>;
        std::map<std::string, std::vector<weight_t>> by_bone;
        for (std::size_t i = 0; i < shape.vertices.size(); ++i) {
            if (shape.vertices[i].bones.empty())
                by_bone[owner.name].push_back({i, 1});
            for (const auto& [bone, weight] : shape.vertices[i].bones)
                by_bone[bone].push_back({i, weight});
        }

        std::string text;
        for (const auto& [bone, weights] : by_bone) {
            text += block("SkinWeights", quoted(bone) + list(weights, [](const weight_t& w) {
                                             return std::to_string(w.first);
                                         }) + array(weights, [](const weight_t& w) {
                                             return std::to_string(w.second);
                                         }) + translation(owner.position - frame(bone).position));
        }
        return text;
    }

    std::string animation_text(const animation_t& animation) const
    {
        std::string text;
        for (const std::string& name : animated_) {
            const auto found = animation.motions.find(name);
            const motion_t motion =
                found != animation.motions.end() ? found->second : [](float) { return pose_t(); };
            text +=
                block("Animation", "{ " + name + " }\n" +
                                       keys_text(frame(name), motion, ticks(animation.seconds)));
        }
        return block("AnimationSet " + animation.name, text);
    }

    std::string keys_text(const frame_t& moved, const motion_t& motion, int last_tick) const
    {
        std::vector<int> key_ticks;
        for (int tick = 0; tick < last_tick; tick += ticks_per_key)
            key_ticks.push_back(tick);
        key_ticks.push_back(last_tick);

        const auto keys = [&](int kind, auto values) {
            return block("AnimationKey", fields(kind) + list(key_ticks, [&](int tick) {
                                             return fields(tick) +
                                                    values(motion(static_cast<float>(tick) /
                                                                  std::max(last_tick, 1))) +
                                                    ";";
                                         }));
        };
        const auto triple = [](const D3DXVECTOR3& v) {
            return fields(3) + elements(v.x, v.y, v.z);
        };
        const auto rotation = [](const pose_t& pose) {
            const D3DXQUATERNION q = D3DXQuaternionConjugate(rotation_of(pose.turn));
            return fields(4) + elements(q.w, q.x, q.y, q.z);
        };
        const auto scale = [&](const pose_t& pose) { return triple(pose.scale); };
        const auto place = [&](const pose_t& pose) {
            return triple(offset_from_parent(moved) + pose.move);
        };
        return keys(0, rotation) + keys(1, scale) + keys(2, place);
    }

    const model_t& model_;
    std::set<std::string> animated_;
};

animation_t& animation_t::key(const std::string& frame, motion_t motion)
{
    motions[frame] = std::move(motion);
    return *this;
}

animation_t& animation_t::event(float at_seconds, unsigned kind, unsigned value)
{
    events.push_back({at_seconds, kind, value});
    return *this;
}

animation_t& animation_t::hold()
{
    holds = true;
    return *this;
}

std::size_t model_t::index_of(const std::string& frame) const
{
    const auto found = std::ranges::find(frames_, frame, &frame_t::name);
    if (found == frames_.end())
        throw std::runtime_error("the model has no frame " + frame);
    return found - frames_.begin();
}

model_t& model_t::frame(const std::string& name, const D3DXVECTOR3& position,
                        const std::string& parent)
{
    if (std::ranges::count(frames_, name, &frame_t::name) > 0)
        throw std::runtime_error("the model has a frame " + name + " already");
    frames_.push_back({name, frames_[index_of(parent)].name, position});
    return *this;
}

model_t& model_t::mesh(const std::string& name, const shape_t& shape, const std::string& frame)
{
    frames_[index_of(frame)].meshes.emplace_back(name, shape);
    return *this;
}

animation_t& model_t::animation(const std::string& name, float seconds)
{
    return animations_.emplace_back(animation_t{.name = name, .seconds = seconds});
}

std::string model_t::text() const
{
    return model_writer_t(*this).file();
}

} // namespace sample
