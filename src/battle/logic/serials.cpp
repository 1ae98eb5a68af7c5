#include "battle/logic/serials.h"

#include "corex/numbers.h"

namespace pellmar::battle::logic {
namespace {

std::int32_t last_serial = 0;
std::int32_t current = 0;

} // namespace

std::int32_t take_serial()
{
    last_serial = last_serial == -1 ? 1 : wrapping_add(last_serial, 1);
    return last_serial;
}

std::int32_t& current_serial()
{
    return current;
}

} // namespace pellmar::battle::logic
