#include "corex/files/file_names.h"
#include "corex/code_page.h"
#include "corex/text.h"
#include "device/graphics/file_texture.h"
#include "device/graphics/texture.h"
#include "device/model/object.h"
#include "puppet/model_loading.h"
#include "puppet/pieces.h"

#include <algorithm>

namespace pellmar::puppet {
namespace {

bool same_ignoring_case(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

/// Whether the material names the file of that name for its picture: that is the face's material,
/// even when the picture itself did not load.
bool names_face(const D3DMeshMaterial& material, std::string_view texture_name)
{
    return same_ignoring_case(material.texture_file, texture_name);
}

std::shared_ptr<D3DTexture> load_face_texture(std::u16string_view folder, std::u16string_view name)
{
    if (name.empty())
        return nullptr;
    std::u16string path(folder);
    path += u'\\';
    path += name;
    const std::size_t last = path.find_last_of(u"\\/");
    if (path.find(u'.', last == std::u16string::npos ? 0 : last) == std::u16string::npos)
        path += u".png";
    graphic::file_texture_t file(CreateFileName(file_row::mesh, path), puppet_mip_levels);
    return file.load() ? file.get() : nullptr;
}

} // namespace

std::vector<std::shared_ptr<D3DTexture>> load_face_textures(const std::vector<wstring_t>& names,
                                                            std::u16string_view folder)
{
    std::vector<std::shared_ptr<D3DTexture>> textures;
    for (const wstring_t& name : names)
        textures.push_back(load_face_texture(folder, name.view()));
    return textures;
}

implement_t::face_t::face_t(std::u16string_view folder, const face_table_t& table,
                            std::shared_ptr<D3DObject> model,
                            std::shared_ptr<const face_fallbacks_t> fallbacks)
    : folder_(folder), fallbacks_(std::move(fallbacks))
{
    if (!model || !table.material)
        return;
    model->ForEachMeshContainer([&](D3DObjectFrame&, D3DMeshContainer& container) {
        for (std::size_t i = 0; i < container.materials.size(); ++i) {
            if (names_face(container.materials[i], *table.material)) {
                material_ = static_cast<int>(i);
                containers_.push_back(&container);
                break;
            }
        }
        return true;
    });
    if (material_ < 0)
        return;
    model_ = std::move(model);
    for (D3DMeshContainer* container : containers_)
        if (std::ssize(container->materials) > material_ && !default_)
            default_ = container->materials[material_].texture;
    shown_ = default_;
    for (const face_entry_t& face : table.faces) {
        entry_t entry;
        if (!face.texture.empty()) {
            entry.still = load_face_texture(folder_, face.texture.view());
        } else if (face.anime) {
            const auto images = load_face_textures(face.anime->names, folder_);
            std::shared_ptr<D3DTexture> previous = default_;
            for (const face_frame_t& frame : face.anime->frames) {
                if (!(frame.duration > 0))
                    continue;
                std::shared_ptr<D3DTexture> texture = previous;
                if (frame.index >= 0 && frame.index < std::ssize(images) && images[frame.index])
                    texture = images[frame.index];
                if (!entry.frames.empty() && entry.frames.back().texture == texture)
                    entry.frames.back().duration += frame.duration;
                else
                    entry.frames.push_back({frame.duration, texture});
                previous = texture;
            }
            if (entry.frames.size() == 1)
                entry.still = entry.frames.front().texture;
            if (entry.frames.size() < 2)
                entry.frames.clear();
        }
        faces_.push_back(std::move(entry));
    }
    set_face({usual_face, false});
}

void implement_t::face_t::set_face(face_ex face)
{
    if (face == requested_)
        return;
    requested_ = face;
    refresh_face();
}

void implement_t::face_t::refresh_face()
{
    const int first = select_face(requested_.id);
    if (first > 0)
        return;
    if (fallbacks_) {
        if (const auto found = fallbacks_->find(requested_.id); found != fallbacks_->end()) {
            for (const face_id other : found->second)
                if (select_face(other) > 0)
                    return;
            return;
        }
    }
    if (first < 0) {
        running_ = nullptr;
        apply_texture(default_);
    }
}

int implement_t::face_t::select_face(face_id id)
{
    if (id == no_face)
        id = usual_face;
    if (id == current_)
        return 0;
    current_ = id;
    if (id < 0 || id >= std::ssize(faces_))
        return -1;
    const entry_t& entry = faces_[id];
    if (entry.frames.empty()) {
        if (!entry.still)
            return -1;
        apply_texture(entry.still);
        running_ = nullptr;
        return 1;
    }
    running_ = &entry;
    apply_texture(entry.frames.front().texture);
    countdown_ = entry.frames.front().duration;
    frame_ = 0;
    return 1;
}

void implement_t::face_t::apply_texture(const std::shared_ptr<D3DTexture>& texture)
{
    if (texture == shown_ || material_ < 0)
        return;
    for (D3DMeshContainer* container : containers_)
        if (std::ssize(container->materials) > material_)
            container->materials[material_].texture = texture;
    shown_ = texture;
}

void implement_t::face_t::advance(double seconds)
{
    if (!running_ || !(seconds > 0))
        return;
    countdown_ -= seconds;
    if (countdown_ > 0)
        return;
    // A long step shows the next frame for less time rather than skipping any.
    frame_ = (frame_ + 1) % running_->frames.size();
    countdown_ = std::max(0.0, countdown_ + running_->frames[frame_].duration);
    apply_texture(running_->frames[frame_].texture);
}

void implement_t::face_t::collect_face_textures(resource_list_t& list) const
{
    for (const entry_t& entry : faces_) {
        if (entry.still)
            list.push_back(entry.still);
        for (const frame_t& frame : entry.frames)
            if (frame.texture)
                list.push_back(frame.texture);
    }
}

} // namespace pellmar::puppet
