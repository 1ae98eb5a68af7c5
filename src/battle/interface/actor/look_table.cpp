#include "battle/interface/actor/look_table.h"

#include "corex/code_page.h"
#include "corex/files/game_path.h"
#include "corex/formats/fld.h"

#include <algorithm>

namespace pellmar::Interface {
namespace {

/// A text field of a row, which may fill its field without a terminator.
template <std::size_t N>
std::string_view bounded(const std::array<char, N>& field)
{
    return {field.begin(), std::ranges::find(field, '\0')};
}

const fld_t<actorinf_t>& look_table()
{
    static const fld_t<actorinf_t> table(u"btActor", true, fld_detail::need_t::essential);
    return table;
}

} // namespace

std::string_view actorinf_t::model_name() const
{
    return bounded(model);
}

std::string_view actorinf_t::accessory_name() const
{
    return bounded(accessory);
}

std::u16string actorinf_t::model_path() const
{
    // A negative first parameter marks a model as a floor object rather than a creature.
    std::u16string path = param_a < 0 ? u"obj\\" : u"enemy\\";
    path += utf8_to_wide(model_name());
    // A model of another folder is named from this one, and goes by its own name.
    if (model_name().starts_with(".."))
        return canonical_game_path(path);
    return path;
}

const actorinf_t* find_actorinf(std::int32_t id)
{
    return look_table().find(id);
}

} // namespace pellmar::Interface
