#pragma once

#include "platform/mesh/x_tokens.h"

#include <map>

namespace platform {

/// The layout of one type of data object.
struct XTemplate {
    enum class Value { integer, real, string, nested };

    /// The length of an array: fixed, or the value of an earlier member.
    struct Extent {
        std::uint32_t fixed = 0;
        std::optional<std::size_t> member;
    };

    struct Member {
        std::string name;
        Value value = Value::nested;
        std::size_t size = 0; ///< Bytes of an integer or a real.
        std::shared_ptr<const XTemplate> nested;
        std::vector<Extent> extents; ///< Empty for a single value.
    };

    XGuid id;
    std::vector<Member> members;
    int depth = 1; ///< Levels of templates from this one down.
};

/// Templates by their names in lower case.
using XTemplates = std::map<std::string, std::shared_ptr<const XTemplate>, std::less<>>;

/// Reads a whole file. The templates it declares join `templates`, replacing those of the same
/// name; its references are left unresolved.
std::vector<XObject> parse_x_objects(std::span<const std::uint8_t> bytes, XTemplates& templates);

} // namespace platform
