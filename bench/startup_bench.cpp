// Start-up to the first full frame: the demonstration from its first instruction until it first
// waits for a key (the title frame, the help line and the first test screen drawn), on the
// headless console, whose empty script ends the run at that wait.

#include <benchmark/benchmark.h>

#include <maskfield/console/console.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/demo/demo.hpp>

namespace maskfield::bench {
namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessBackend backend;
    Console console(backend);
    try {
      RunDemo(console);
    } catch (const ScriptExhausted&) {
    }
    benchmark::DoNotOptimize(console.screen());
  }
}

BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace maskfield::bench
