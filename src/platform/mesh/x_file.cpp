#include "platform/mesh/x_file.h"

#include "platform/mesh/x_parser.h"

#include <algorithm>

namespace platform {
namespace {

/// The types a file may use without declaring them.
constexpr std::string_view standard_templates = R"(xof 0303txt 0032
template Vector { FLOAT x; FLOAT y; FLOAT z; }
template Coords2d { FLOAT u; FLOAT v; }
template Matrix4x4 { array FLOAT matrix[16]; }
template ColorRGB { FLOAT red; FLOAT green; FLOAT blue; }
template ColorRGBA { FLOAT red; FLOAT green; FLOAT blue; FLOAT alpha; }
template IndexedColor { DWORD index; ColorRGBA color; }
template Boolean { DWORD value; }

template Frame { }
template FrameTransformMatrix { Matrix4x4 matrix; }

template Material { ColorRGBA diffuse; FLOAT power; ColorRGB specular; ColorRGB emissive; }
template TextureFilename { STRING name; }

template MeshFace { DWORD count; array DWORD corners[count]; }
template Mesh { DWORD v; array Vector vertices[v]; DWORD f; array MeshFace faces[f]; }
template MeshNormals { DWORD n; array Vector normals[n]; DWORD f; array MeshFace faces[f]; }
template MeshTextureCoords { DWORD count; array Coords2d coords[count]; }
template MeshVertexColors { DWORD count; array IndexedColor colors[count]; }
template MeshMaterialList { DWORD materials; DWORD count; array DWORD faces[count]; }
template SkinWeights {
    STRING frame; DWORD count; array DWORD vertices[count]; array FLOAT weights[count];
    Matrix4x4 offset;
}

template AnimTicksPerSecond { DWORD ticks; }
template FloatKeys { DWORD count; array FLOAT values[count]; }
template TimedFloatKeys { DWORD time; FloatKeys values; }
template AnimationKey { DWORD kind; DWORD count; array TimedFloatKeys keys[count]; }
template Animation { }
template AnimationSet { }
)";

void declare(std::string_view text, XTemplates& templates)
{
    parse_x_objects({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, templates);
}

XTemplates known_templates(std::string_view extra)
{
    static const XTemplates standard = [] {
        XTemplates made;
        declare(standard_templates, made);
        return made;
    }();

    XTemplates templates = standard;
    if (!extra.empty())
        declare(extra, templates);
    return templates;
}

/// Objects by type and name. A frame and its mesh often share a name.
using Directory = std::map<std::pair<std::string_view, std::string_view>, const XObject*>;

void enter(const std::vector<XObject>& objects, Directory& directory)
{
    for (const XObject& object : objects) {
        if (!object.name.empty())
            directory.try_emplace({object.type, object.name}, &object);
        enter(object.children, directory);
    }
}

void link_references(XObject& parent, const Directory& directory)
{
    const bool lists_materials = parent.type == xtype::material_list;
    for (XObject& child : parent.children) {
        link_references(child, directory);
        if (!child.is_reference() || !(lists_materials || parent.type == xtype::frame))
            continue;

        const std::string_view wanted = lists_materials ? xtype::material : xtype::mesh;
        if (const auto found = directory.find({wanted, child.name}); found != directory.end())
            child.target = found->second;
        else if (lists_materials)
            throw XFileError("there is no material named " + child.name);
    }
}

} // namespace

const XObject* XObject::child(std::string_view child_type) const
{
    const auto found = std::ranges::find(children, child_type, &XObject::type);
    return found == children.end() ? nullptr : &*found;
}

XFile::XFile(std::span<const std::uint8_t> bytes, std::string_view extra_templates)
{
    XTemplates templates = known_templates(extra_templates);
    objects_ = parse_x_objects(bytes, templates);

    Directory directory;
    enter(objects_, directory);
    for (XObject& object : objects_)
        link_references(object, directory);
}

} // namespace platform
