#include "battle/act/rule_suborders.h"

#include "battle/act/action.h"
#include "battle/act/timeline.h"
#include "battle/interface/interface.h"
#include "core/nodes/driver.h"

#include <utility>

namespace pellmar::battle::act {

template <int N>
show_log_t<N>::show_log_t(wstring_t text, std::shared_ptr<bool> withdrawn)
    : timing_suborder_t(N), stamp(action_counter), text(std::move(text)),
      withdrawn(std::move(withdrawn))
{
}

template <int N>
void show_log_t<N>::issue(Interface::interface_t& face, stage_t& stage, const timing_t& moments)
{
    const double moment = line_moment_of(moments, N);
    issue_at(face, moment == 0.0 ? stage.side.base : stage.side.at(moment));
}

template <int N>
void show_log_t<N>::issue_at(Interface::interface_t& face, const anchor_t& at)
{
    at->push(face.log_unless(stamp, text, owner, withdrawn));
}

template <int N>
void discard_object_t<N>::issue_at(Interface::interface_t& face, const anchor_t& at)
{
    at->push(face.release(std::move(object)));
    object.reset();
}

template <int N>
void discard_objects_t<N>::issue_at(Interface::interface_t& face, const anchor_t& at)
{
    at->push(face.release_all(std::exchange(objects, {})));
}

template <int N>
show_log_t<N>& push_show_log(action_t& action, wstring_t text)
{
    auto line = std::make_unique<show_log_t<N>>(std::move(text));
    auto& made = *line;
    action.suborders.push_back(std::move(line));
    return made;
}

show_log_t<8>& make_log8_line(action_t& action, wstring_t text)
{
    return push_show_log<8>(action, std::move(text));
}

template class show_log_t<0>;
template class show_log_t<1>;
template class show_log_t<2>;
template class show_log_t<3>;
template class show_log_t<4>;
template class show_log_t<5>;
template class show_log_t<6>;
template class show_log_t<7>;
template class show_log_t<8>;

template class discard_object_t<0>;
template class discard_object_t<2>;
template class discard_object_t<3>;
template class discard_object_t<4>;
template class discard_object_t<5>;
template class discard_object_t<6>;
template class discard_object_t<7>;

template class discard_objects_t<0>;
template class discard_objects_t<4>;

template show_log_t<0>& push_show_log<0>(action_t&, wstring_t);
template show_log_t<1>& push_show_log<1>(action_t&, wstring_t);
template show_log_t<2>& push_show_log<2>(action_t&, wstring_t);
template show_log_t<3>& push_show_log<3>(action_t&, wstring_t);
template show_log_t<4>& push_show_log<4>(action_t&, wstring_t);
template show_log_t<5>& push_show_log<5>(action_t&, wstring_t);
template show_log_t<6>& push_show_log<6>(action_t&, wstring_t);
template show_log_t<7>& push_show_log<7>(action_t&, wstring_t);
template show_log_t<8>& push_show_log<8>(action_t&, wstring_t);

} // namespace pellmar::battle::act
