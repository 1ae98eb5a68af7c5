#pragma once

namespace platform {

/// Has every block of `large_block_bytes` or more that is freed go back to the system at once.
/// The game makes and drops such blocks all the time, pictures and captures above all; kept in the
/// heap, where the C library would put them once it has seen a few, they leave it full of holes
/// that the process never gives back, and it grows with every system menu that is opened.
void return_large_blocks_to_system();

inline constexpr int large_block_bytes = 256 * 1024;

/// Gives back to the system the pages of the heap that hold only freed blocks. With a real window,
/// the heap of one of the threads beside the main one keeps what it once held, almost all of it
/// freed: under a stream of keys and clicks the process only grows. It takes about a millisecond.
void give_back_freed_memory();

} // namespace platform
