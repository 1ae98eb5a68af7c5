#include "platform/memory.h"

#include <malloc.h>

namespace platform {

void return_large_blocks_to_system()
{
    // A fixed threshold also stops the library from raising it after each large block it frees.
    mallopt(M_MMAP_THRESHOLD, large_block_bytes);
}

void give_back_freed_memory()
{
    malloc_trim(0);
}

} // namespace platform
