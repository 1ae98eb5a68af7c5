#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Thrown for a damaged X file; the text says what is wrong with it.
class XFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The identity of a template, whatever a file chooses to call it.
struct XGuid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    bool operator==(const XGuid&) const = default;
};

/// One data object of an X file, or a reference to one.
struct XObject {
    std::string type; ///< The template's name in lower case; empty for a reference.
    XGuid type_id;
    std::string name;

    /// The members in template order, little-endian and without padding. A string lies in place,
    /// ended by NUL.
    std::vector<std::uint8_t> data;

    std::vector<XObject> children;

    /// What a reference stands for. Only a frame's meshes and a material list's materials are
    /// looked up; any other reference is just a name.
    const XObject* target = nullptr;

    bool is_reference() const { return type.empty(); }

    /// The object itself, or the one it refers to.
    const XObject& resolved() const { return target ? *target : *this; }

    /// The first child of a type, or null.
    const XObject* child(std::string_view child_type) const;
};

/// Values of `XObject::type` for the standard templates.
namespace xtype {
inline constexpr std::string_view frame = "frame";
inline constexpr std::string_view frame_matrix = "frametransformmatrix";
inline constexpr std::string_view mesh = "mesh";
inline constexpr std::string_view normals = "meshnormals";
inline constexpr std::string_view texture_coords = "meshtexturecoords";
inline constexpr std::string_view vertex_colors = "meshvertexcolors";
inline constexpr std::string_view material_list = "meshmateriallist";
inline constexpr std::string_view material = "material";
inline constexpr std::string_view texture_file = "texturefilename";
inline constexpr std::string_view skin_weights = "skinweights";
inline constexpr std::string_view ticks_per_second = "animtickspersecond";
inline constexpr std::string_view animation_set = "animationset";
inline constexpr std::string_view animation = "animation";
inline constexpr std::string_view animation_key = "animationkey";
} // namespace xtype

/// A parsed X file: text or binary, plain or compressed.
class XFile {
public:
    /// Templates come from the standard set, from `extra_templates` (itself the text of an X file)
    /// and from the file. Objects of any other type are skipped. Throws `XFileError`.
    explicit XFile(std::span<const std::uint8_t> bytes, std::string_view extra_templates = {});

    XFile(XFile&&) = default;
    XFile& operator=(XFile&&) = default;

    const std::vector<XObject>& objects() const { return objects_; }

private:
    std::vector<XObject> objects_;
};

} // namespace platform
