#pragma once

#include "device/model/object.h"
#include "support/corex/game_files.h"
#include "support/platform/x_files.h"

namespace support {

/// Game files from which a test loads its own models.
class model_files_t : public test_files_t {
public:
    /// The model of a text X file that may use `game_templates`; null when it does not load.
    std::shared_ptr<D3DObject> load(std::string_view body,
                                    std::u16string_view path = u"mesh\\test.x")
    {
        add(path, x_text(std::string(game_templates) + std::string(body)));
        std::shared_ptr<D3DObject> object;
        D3DObject::Create(object, path);
        return object;
    }
};

/// The first mesh in drawing order.
inline D3DMeshContainer& first_container(const D3DObject& object)
{
    D3DMeshContainer* first = nullptr;
    object.ForEachMeshContainer([&](D3DObjectFrame&, D3DMeshContainer& container) {
        first = &container;
        return false;
    });
    return *first;
}

} // namespace support
