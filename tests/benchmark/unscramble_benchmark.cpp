// The three unscrambling passes over a 1 MiB buffer, each on its own.
#include "launcher/unscramble.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

const std::int32_t kBufferSize = 1 << 20;

std::vector<std::uint8_t> sampleBytes() {
    std::vector<std::uint8_t> bytes(kBufferSize);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : bytes) {
        // A fixed-seed linear congruential step gives the same input on every run; the top byte is
        // kept because its low bits repeat with short periods.
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

template <void (*Pass)(std::uint8_t*, std::int32_t)>
void runPass(benchmark::State& state) {
    // Built once, outside the timed loop, so each iteration applies the pass in place to the
    // previous iteration's output.
    std::vector<std::uint8_t> bytes = sampleBytes();
    for (auto _ : state) {
        Pass(bytes.data(), kBufferSize);
        // Both calls keep the compiler from dropping the pass's writes as unused.
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
    // Lets the benchmark report throughput in bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kBufferSize);
}

BENCHMARK_TEMPLATE(runPass, launcher::unscramblePass1)->Name("UnscramblePass1/1MiB");
BENCHMARK_TEMPLATE(runPass, launcher::unscramblePass2)->Name("UnscramblePass2/1MiB");
BENCHMARK_TEMPLATE(runPass, launcher::unscramblePass3)->Name("UnscramblePass3/1MiB");

}  // namespace
