// Lets libFuzzer steer code that g++ compiled. g++ reports each basic block through a call that
// libFuzzer refuses, so the linker sends it here, to counters that libFuzzer does read.

#include <cstdint>

namespace {

constexpr int counter_bits = 16;

[[gnu::used, gnu::section("__libfuzzer_extra_counters")]] std::uint8_t counters[1 << counter_bits];

} // namespace

extern "C" void __wrap___sanitizer_cov_trace_pc()
{
    constexpr std::uint64_t scatter = 0x9e3779b97f4a7c15;
    const auto block = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    ++counters[block * scatter >> (64 - counter_bits)];
}

// libFuzzer has no use for comparisons of reals.
extern "C" void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" void __sanitizer_cov_trace_cmpd(double, double) {}
