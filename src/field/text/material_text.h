#pragma once

#include "field/material.h"
#include "field/text/keyword_loader.h"

#include <memory>
#include <vector>

/// One block of a material text: the settings for a material or for all that use a texture.
struct XFileExtendEntry {
    enum class Kind { texture = 1, material = 2 };

    Kind kind = Kind::material;
    std::string name;
    SCommonMaterialExtend settings;
};

/// The material text of a mesh (see docs/formats.md). After a mistake it keeps what it has read.
class CXFileExtend final : public CKeywordLoader {
public:
    CXFileExtend() : CKeywordLoader("CXFileExtend") {}

    /// The first entry of that kind and name, ignoring case, or null.
    const XFileExtendEntry* Find(XFileExtendEntry::Kind kind, std::string_view name) const;

    std::vector<XFileExtendEntry> entries;

private:
    bool Parse(const char* token) override;
};

/// The text that lies beside a mesh file with the extension "txt"; null when there is none.
std::unique_ptr<CXFileExtend> LoadMaterialExtension(std::u16string_view mesh_path);
