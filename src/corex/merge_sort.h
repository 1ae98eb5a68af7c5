#pragma once

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace pellmar {

/// A stable sort that stays in range, keeps every element and gives the same
/// order on every machine even when `before` is no strict weak order.
template <std::random_access_iterator Iterator, class Before>
void merge_sort(Iterator first, Iterator last, Before&& before)
{
    if (last - first < 2)
        return;
    const Iterator middle = first + (last - first) / 2;
    merge_sort(first, middle, before);
    merge_sort(middle, last, before);

    std::vector<std::iter_value_t<Iterator>> front(std::make_move_iterator(first),
                                                   std::make_move_iterator(middle));
    auto left = front.begin();
    Iterator right = middle;
    Iterator out = first;
    while (left != front.end() && right != last)
        *out++ = before(*right, *left) ? std::move(*right++) : std::move(*left++);
    std::move(left, front.end(), out);
}

template <class Range, class Before>
void merge_sort(Range&& range, Before&& before)
{
    merge_sort(std::begin(range), std::end(range), before);
}

} // namespace pellmar
