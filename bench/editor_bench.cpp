// Keys per second through the two editors on the headless console: one long random key stream
// per iteration, over the masks and presets of the demonstration, ended by Enter.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/field/varlonum.hpp>
#include <maskfield/field/varlostr.hpp>
#include "key_streams.hpp"

namespace maskfield::bench {
namespace {

// Counts the closing Enter, so a stream is 9999 drawn keys and one Enter.
constexpr std::size_t kStreamLength = 10000;
// Where the test screens put their field.
constexpr int kFieldRow = 11;
constexpr int kFieldColumn = 21;

// Fills a fresh headless console with `keys`, outside the timed region.
struct ScriptedConsole {
  // The whole script is queued before the editor starts, so the timed call finds each key ready
  // and does not wait for input.
  explicit ScriptedConsole(const std::vector<std::string>& keys) : console(backend) {
    for (const std::string& k : keys) backend.Push(k);
    console.PlaceCursor(kFieldRow, kFieldColumn);
  }
  // Declared before the console on purpose: members are constructed in this order, and the console
  // is built on this backend, which must also outlive it.
  HeadlessBackend backend;
  Console console;
};

// The key stream and the mask are made once and shared by the iterations, while the console, the
// value and the exit code are made anew in each. Every iteration therefore does the same work from
// the same start, with just the editor call and the DoNotOptimize on its result inside the timed
// region.
void BM_Varlostr(benchmark::State& state, const char* mask_text, const char* preset) {
  const std::vector<std::string> keys = StringEditorKeys(kStreamLength);
  const std::string mask(mask_text);
  const std::int16_t case_mode = 1, on = 1, off = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Held by pointer so that it can be destroyed at a chosen point, while the clock is stopped.
    auto scripted = std::make_unique<ScriptedConsole>(keys);
    std::string value(preset);
    std::int16_t exit_code = 0;
    state.ResumeTiming();
    std::string result = VARLOSTR(scripted->console, value, mask, case_mode, exit_code, off, off,
                                  off, off, on, off, off);
    benchmark::DoNotOptimize(result);
    state.PauseTiming();
    // Both tests are needed. An edit that ended early could leave keys pending, and the rate
    // reported below, which counts the whole stream for every iteration, would then be too high.
    if (exit_code != 5 || scripted->backend.pending() != 0)
      state.SkipWithError("stream not used up");
    // Freed before timing resumes, so that tearing down the console and its queue is not measured.
    scripted.reset();
    state.ResumeTiming();
  }
  // Items are keys, which turns the library's items per second into keys per second: 3 iterations
  // count as 30000 keys.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.size()));
  state.SetLabel("keys");
}

// Follows the same cycle as BM_Varlostr with the numeric stream; this editor takes no case mode.
void BM_Varlonum(benchmark::State& state, const char* mask_text, const char* preset) {
  const std::vector<std::string> keys = NumericEditorKeys(kStreamLength);
  const std::string mask(mask_text);
  const std::int16_t on = 1, off = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scripted = std::make_unique<ScriptedConsole>(keys);
    std::string value(preset);
    std::int16_t exit_code = 0;
    state.ResumeTiming();
    std::string result =
        VARLONUM(scripted->console, value, mask, exit_code, off, off, off, off, on, off, off);
    benchmark::DoNotOptimize(result);
    state.PauseTiming();
    if (exit_code != 5 || scripted->backend.pending() != 0)
      state.SkipWithError("stream not used up");
    scripted.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.size()));
  state.SetLabel("keys");
}

BENCHMARK_CAPTURE(BM_Varlostr, phone, "(999) 999-9999", "5550142233")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Varlostr, date, " 19/39/99 ", "122226")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Varlostr, letters, ">@@@@@@@@@@@@@@@@@@@@@@@<", "morgan t sample")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Varlostr, account, "ACC NO: @99-9999", "A124444")
    ->Unit(benchmark::kMillisecond);
// The numeric presets do not have the shape of their masks: nine digits for seven places here,
// then four decimals for two, and two decimals for three.
BENCHMARK_CAPTURE(BM_Varlonum, integer, "9999999", "123456789")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Varlonum, two_decimals, "99999.99", "123.4500")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Varlonum, three_decimals, "99999.999", "44.00")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace maskfield::bench
