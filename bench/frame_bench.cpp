// The cost of one frame update of the terminal backend: a changed screen model drawn through
// our renderer onto a pseudo-terminal of 80x25, whose other end a thread reads and throws away, as
// a terminal emulator would. Each benchmark also reports the bytes one frame sends.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>
#include <thread>

#include <maskfield/console/console.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/screen_model.hpp>
#include <maskfield/terminal/internal/terminal_renderer.hpp>
#include <maskfield/terminal/terminal_backend.hpp>

#include "support/pseudo_terminal.hpp"
#include "terminal/emulated_terminal.hpp"

namespace maskfield::bench {
namespace {

// A pseudo-terminal of 80x25 with a terminal backend on its program side and a reader on the
// other that counts what arrives.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    if (!pair_.opened()) return;
    reader_ = std::thread([this] {
      char buffer[65536];
      for (;;) {
        const ssize_t count = read(master_, buffer, sizeof buffer);
        if (count <= 0) break;
        bytes_ += count;
      }
    });
    // The same terminal type wherever the benchmark runs; this process's environment only.
    setenv("TERM", "xterm-256color", 1);
    TerminalOptions options;
    options.input_fd = slave_;
    options.output_fd = slave_;
    options.handle_signals = false;
    try {
      backend_ = std::make_unique<TerminalBackend>(options);
    } catch (const std::exception&) {
      // Left empty: the benchmark reports that it could not run.
    }
  }
  ~PseudoTerminal() {
    if (backend_) backend_->Restore();
    backend_.reset();
    pair_.CloseTerminal();  // the reader sees the end of the terminal and stops
    if (reader_.joinable()) reader_.join();
  }
  TerminalBackend* backend() { return backend_.get(); }
  // Bytes received so far, once the reader has caught up with what was written.
  long bytes() {
    tcdrain(slave_);
    for (int i = 0; i < 100; ++i) {
      int queued = 0;
      if (ioctl(master_, FIONREAD, &queued) != 0 || queued == 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return bytes_;
  }

 private:
  testing::PseudoTerminalPair pair_;
  const int master_ = pair_.user();
  const int slave_ = pair_.terminal();
  std::thread reader_;
  std::atomic<long> bytes_ = 0;
  std::unique_ptr<TerminalBackend> backend_;
};

// Fills `screen` with `text` repeated, in one pair of colours, the cursor visible at (row, column).
ScreenModel Filled(std::string_view text, int fore, int back) {
  ScreenModel screen;
  for (int i = 0; i < screen.rows() * screen.columns(); ++i) {
    screen.Set(1 + i / screen.columns(), 1 + i % screen.columns(),
               Cell{static_cast<unsigned char>(text[std::size_t(i) % text.size()]), fore, back});
  }
  screen.cursor = Cursor{11, 21, true, 7, 7};
  return screen;
}

// Presents `a` and `b` in turn, so that every frame changes what `a` and `b` differ in.
void PresentInTurn(benchmark::State& state, const ScreenModel& a, const ScreenModel& b) {
  PseudoTerminal terminal;
  if (!terminal.backend()) {
    state.SkipWithError("no pseudo-terminal or the backend could not start");
    return;
  }
  terminal.backend()->Present(b);
  const long before = terminal.bytes();
  bool first = true;
  for (auto _ : state) {
    terminal.backend()->Present(first ? a : b);
    first = !first;
  }
  state.counters["bytes_per_frame"] =
      benchmark::Counter(double(terminal.bytes() - before) / double(state.iterations()));
}

// One key typed into a field: one cell changes and the cursor moves on.
void BM_FrameOneKey(benchmark::State& state) {
  ScreenModel a = Filled(" ", 15, 1);
  ScreenModel b = a;
  b.Set(11, 21, Cell{'5', 1, 7});
  b.cursor.column = 22;
  PresentInTurn(state, a, b);
}

// A field of fourteen cells redrawn with new contents, as the first key of an edit does.
void BM_FrameFieldRedraw(benchmark::State& state) {
  ScreenModel a = Filled(" ", 15, 1);
  ScreenModel b = a;
  constexpr std::string_view field = "(555) 014-2233";
  for (std::size_t i = 0; i < field.size(); ++i) {
    a.Set(11, 21 + int(i), Cell{' ', 1, 7});
    b.Set(11, 21 + int(i), Cell{static_cast<unsigned char>(field[i]), 1, 7});
  }
  a.Edit(11, 21).code = '(';
  PresentInTurn(state, a, b);
}

// Every cell changes glyph and colour, with box-drawing characters: the worst a frame can be.
void BM_FrameWholeScreen(benchmark::State& state) {
  PresentInTurn(state, Filled("\xc9\xcd\xbb\xba\xc8\xbc abc", 15, 1),
                Filled("\xda\xc4\xbf\xb3\xc0\xd9 xyz", 1, 7));
}

// One key typed on a screen of `rows` x `columns`, changed in place as a program changes it: the
// renderer, with no terminal, brings the terminal from one frame to the next.
void BM_RenderOneKey(benchmark::State& state, int rows, int columns) {
  ScreenModel screen(rows, columns);
  screen.Fill(Cell{' ', 15, 1});
  TerminalRenderer renderer(testing::XtermLike());
  renderer.Start();
  benchmark::DoNotOptimize(renderer.Render(screen, rows, columns).size());
  std::size_t bytes = 0;
  bool typed = false;
  for (auto _ : state) {
    typed = !typed;
    screen.Set(11, 21, Cell{static_cast<unsigned char>(typed ? '5' : ' '), 1, 7});
    screen.cursor = Cursor{11, typed ? 22 : 21, true, 7, 7};
    bytes += renderer.Render(screen, rows, columns).size();
  }
  state.counters["bytes_per_frame"] =
      benchmark::Counter(double(bytes) / double(state.iterations()));
}

// The first frame of a screen of `rows` x `columns`: the console made, a field drawn, and the
// whole screen brought to a cleared terminal.
void BM_StartScreen(benchmark::State& state, int rows, int columns) {
  for (auto _ : state) {
    HeadlessBackend backend;
    Console console(backend, rows, columns);
    console.SetColours(15, 1);
    console.ClearScreen();
    console.PlaceCursor(11, 21);
    console.SetColours(1, 15);
    console.WriteText("(555) 014-2233");
    TerminalRenderer renderer(testing::XtermLike());
    renderer.Start();
    benchmark::DoNotOptimize(renderer.Render(console.screen(), rows, columns).size());
  }
}

BENCHMARK_CAPTURE(BM_RenderOneKey, 80x25, 25, 80)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderOneKey, 1000x1000, 1000, 1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartScreen, 80x25, 25, 80)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartScreen, 1000x1000, 1000, 1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOneKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameFieldRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWholeScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace maskfield::bench
