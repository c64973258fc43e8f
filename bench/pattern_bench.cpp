// A regex: check on values of growing length, with the pattern on which a backtracking engine
// takes time exponential in the length: (a+)+$ against a run of "a" that ends in "b", so that it
// fails only at the last character. The complexity figure shows the time grows with the length
// alone.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <maskfield/field/validators.hpp>

namespace maskfield::bench {
namespace {

void BM_PatternOnALongValue(benchmark::State& state) {
  const Validator check = Matches("(a+)+$");
  const std::string text = std::string(static_cast<std::size_t>(state.range(0)) - 1, 'a') + "b";
  const FieldValue value{"Code", text, "", ""};
  for (auto _ : state) {
    std::string message = check(value);
    benchmark::DoNotOptimize(message);
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_PatternOnALongValue)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace maskfield::bench
