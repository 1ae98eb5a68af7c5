#include "battle/act/rule_suborders.h"

#include "battle/act/action.h"

namespace pellmar::battle::act {

template <int N>
show_log_t<N>::show_log_t(wstring_t text) : stamp(action_counter), text(std::move(text))
{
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

template show_log_t<3>& push_show_log<3>(action_t&, wstring_t);
template show_log_t<4>& push_show_log<4>(action_t&, wstring_t);
template show_log_t<8>& push_show_log<8>(action_t&, wstring_t);

} // namespace pellmar::battle::act
