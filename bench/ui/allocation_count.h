// Counts the blocks that operator new hands out while counting is on, so that a benchmark can say
// how many a frame allocates. One program has one operator new: both menus' benchmarks share it.

#pragma once

namespace bench {

/// Starts counting from zero.
void start_counting_allocations();
/// Stops counting and returns the blocks allocated since the start.
long stop_counting_allocations();

} // namespace bench
