#include "data/state/script_hooks.h"

#include "script/call.h"
#include "script/variables.h"

namespace pellmar::data::script_hooks {
namespace {

bool gave_number(const lua::call_t& call)
{
    return std::holds_alternative<double>(call.value());
}

std::optional<std::int32_t> ask_number(std::string_view function)
{
    lua::call_t call(function);
    if (!call.run() || !gave_number(call))
        return std::nullopt;
    return call.integer();
}

} // namespace

std::int32_t difficulty()
{
    return GetScriptVar("Difficulty");
}

std::optional<std::int32_t> initial_mp_max()
{
    return ask_number("SpiritInit");
}

std::optional<std::int32_t> initial_bag_limit()
{
    return ask_number("ItemMaxInit");
}

std::optional<storage_expansion_t> storage_step(std::int32_t step)
{
    lua::call_t call("DAT_GetStorageSettings");
    if (!call.run(step) || !gave_number(call))
        return std::nullopt;
    return storage_expansion_t{.capacity = call.integer(0), .price = call.integer(1)};
}

} // namespace pellmar::data::script_hooks
