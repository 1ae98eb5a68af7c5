#include "corex/basic_string.h"

#include <algorithm>
#include <new>

namespace pellmar {

template <class Char>
auto basic_string_t<Char>::allocate(view_t head, view_t tail) -> block_t*
{
    const std::size_t length = head.size() + tail.size();
    if (length == 0)
        return nullptr;
    void* memory = ::operator new(sizeof(block_t) + (length + 1) * sizeof(Char));
    auto* block = new (memory) block_t{1, 0, length};
    Char* out = std::ranges::copy(head, block->characters()).out;
    *std::ranges::copy(tail, out).out = 0;
    return block;
}

template <class Char>
void basic_string_t<Char>::release(block_t* block)
{
    block->~block_t();
    ::operator delete(block);
}

template class basic_string_t<char>;
template class basic_string_t<char16_t>;

} // namespace pellmar
