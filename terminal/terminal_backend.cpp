#include <maskfield/terminal/terminal_backend.hpp>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <maskfield/console/keys.hpp>
#include <maskfield/terminal/internal/inline_region.hpp>
#include <maskfield/terminal/internal/job_control.hpp>
#include <maskfield/terminal/internal/key_decoder.hpp>
#include <maskfield/terminal/internal/signal_relay.hpp>
#include <maskfield/terminal/internal/terminal_link.hpp>
#include <maskfield/terminal/internal/terminal_renderer.hpp>
#include <maskfield/terminal/internal/terminfo.hpp>
#include <maskfield/terminal/internal/tty.hpp>

namespace maskfield {

namespace {

using Clock = KeyDecoder::Clock;

// How long giving the terminal back waits for a terminal that takes no output: the program
// ends (or stops) in good time all the same. For the first part of it, the output before is
// waited for; then it is dropped to make room.
constexpr std::chrono::milliseconds kGiveBackWait{500};
constexpr std::chrono::milliseconds kGiveBackWaitBeforeDropping{250};
// Ends an escape sequence that dropped output may have cut off on the terminal.
constexpr std::string_view kCancelSequence = "\x18";

}  // namespace

struct TerminalBackend::Impl final : JobControl::Terminal {
  explicit Impl(TerminalOptions opts) : options(opts) {}

  void Start();
  void Restore();
  void PrepareCrashRestore();

  void Present(const ScreenModel& screen);

  // Sleeps until input, a signal, or the decoder's deadline.
  void Sleep();
  // Acts on the signals that have arrived; throws TerminalSignal for those that end the program.
  void ServiceSignals();
  // What leaves the terminal to the shell: plain, the program's screen gone.
  std::string GiveBackBytes();
  // Sends what gives the terminal back within kGiveBackWait. A terminal that takes nothing has
  // the output still waiting for it dropped (a screen that nobody will see now) to make room.
  // Whether the bytes went out, and whether output was dropped for them.
  struct GivenBack {
    bool sent = false;
    bool dropped = false;
  };
  GivenBack SendGiveBack(std::string_view bytes);
  // Gives the terminal back, at the end (`for_good`) or for a stop: modes, screen and cursor;
  // when the shell has taken the terminal back first, not the modes, and for a stop not the
  // screen either.
  void GiveBack(bool for_good);
  // Job control's part: a stop, a return from it, a continue after someone else's stop.
  void Release() override { GiveBack(/*for_good=*/false); }
  void Retake() override;
  void Refresh() override;
  // Takes the terminal's current size and arranges a full repaint.
  void Refit();

  // How the next update must start: the terminal as it was, another size, or unknown.
  enum class Redraw { kNone, kRepaint, kClear };
  void RedrawLater(Redraw how) { redraw = std::max(redraw, how); }

  // The modes that the program set and that the terminal must lose when it is given back.
  std::string ModesOff() const { return input_modes.paste_off + input_modes.clicks_off; }
  std::string ModesOn() const {
    return input_modes.paste_on + (clicks_wanted ? input_modes.clicks_on : "");
  }
  // The next decoded key, a click moved onto the screen model's rows; none when no key is left.
  // With follow_size, key::Resized first when the console's size is not the terminal's.
  std::optional<std::string> NextKey();
  // The console's size for the terminal's size as last read (follow_size).
  ScreenSize ConsoleSize() const;

  TerminalOptions options;
  bool active = false;
  std::optional<Terminfo> terminfo;
  TerminalModes modes;
  TerminalLink link;
  JobControl jobs{link, *this};
  KeyDecoder decoder;

  TerminalCapabilities caps;
  std::optional<TerminalRenderer> renderer;
  std::optional<InlineRegion> region;  // when drawn inline
  std::string enter_screen;            // smcup: the terminal's alternate screen
  std::string leave_screen;            // rmcup: the shell's screen back
  std::string bell;
  std::string cursor_style_default;
  InputModes input_modes;
  bool clicks_wanted = false;
  ScreenSize console_size{kRows, kColumns};  // the console's, as last told
  Redraw redraw = Redraw::kNone;
};

void TerminalBackend::Impl::Start() {
  const int most_rows = options.follow_size ? kMaximumRows : kRows;
  if (options.region_rows < 0 || options.region_rows > most_rows) {
    throw std::invalid_argument("region_rows must be 0 to " + std::to_string(most_rows));
  }
  modes.Read(options.input_fd);
  SignalRelay& signals = link.signals();
  if (options.handle_signals) signals.Install();

  terminfo.emplace(options.output_fd);
  if (!terminfo->loaded()) {
    terminfo.reset();
    signals.Remove();
    throw std::runtime_error("the terminal type (TERM) is not known here");
  }
  caps = terminfo->ReadCapabilities();
  if (!caps.cursor_address) {
    terminfo.reset();
    signals.Remove();
    throw std::runtime_error("the terminal type (TERM) cannot place the cursor");
  }
  if (caps.set_cursor_style) cursor_style_default = caps.set_cursor_style(0);
  if (options.no_colour) caps.depth = ColourDepth::None;
  renderer.emplace(caps);
  if (options.region_rows > 0) {
    std::string ask_cursor = terminfo->Capability("u7");
    if (ask_cursor.empty()) ask_cursor = "\x1b[6n";
    std::string scroll_forward = terminfo->Capability("ind");
    if (scroll_forward.empty()) scroll_forward = "\n";
    region.emplace(options.region_rows, link, *renderer, caps, std::move(ask_cursor),
                   std::move(scroll_forward));
  } else {
    enter_screen = terminfo->Capability("smcup");
    leave_screen = terminfo->Capability("rmcup");
  }
  bell = terminfo->Capability("bel");
  if (bell.empty()) bell = "\a";
  input_modes = terminfo->ReadInputModes(options.bracketed_paste);
  decoder.set_pastes(!input_modes.paste_on.empty());

  link.Open(options.input_fd, options.output_fd);
  active = true;

  link.ReadSize();
  if (options.follow_size) console_size = ConsoleSize();
  PrepareCrashRestore();
  modes.SetProgram();
  link.Send(enter_screen + renderer->Start() + ModesOn(), std::nullopt, false);
  if (region) {
    region->Place(decoder);
    PrepareCrashRestore();
  }
}

void TerminalBackend::Impl::PrepareCrashRestore() {
  std::string restore = ModesOff() + cursor_style_default + terminfo->Capability("sgr0") +
                        terminfo->Capability("cnorm");
  if (region) {
    restore += region->CrashRestore();
  } else if (enter_screen.empty()) {
    restore += terminfo->Capability("clear");
  } else {
    restore += leave_screen;
  }
  link.signals().PrepareCrashRestore(restore, link.output_fd(), options.input_fd, modes.original());
}

std::string TerminalBackend::Impl::GiveBackBytes() {
  if (region) return ModesOff() + region->GiveBack();
  // Without an alternate screen the program's screen would stay under the shell's prompt.
  return ModesOff() + renderer->Finish(link.rows(), enter_screen.empty()) + leave_screen;
}

TerminalBackend::Impl::GivenBack TerminalBackend::Impl::SendGiveBack(std::string_view bytes) {
  using Sent = TerminalLink::Sent;
  const auto start = Clock::now();
  if (link.Send(bytes, start + kGiveBackWaitBeforeDropping, false) != Sent::kTimedOut) {
    return {.sent = !link.gone()};
  }
  tcflush(link.output_fd(), TCOFLUSH);
  const Sent sent =
      link.Send(std::string(kCancelSequence) + std::string(bytes), start + kGiveBackWait, false);
  return {.sent = sent == Sent::kAll, .dropped = true};
}

void TerminalBackend::Impl::GiveBack(bool for_good) {
  const TtouIgnored not_stopped_for_it;
  if (!InForeground(options.input_fd)) {
    // The shell has taken the terminal back already (a parent of ours stopped first) and put
    // its own modes there. It may have written on the screen that shows now: for a stop, that
    // screen stays, so that its prompt is in sight; only our attributes and hidden cursor go.
    // At the end the shell's own screen must come back all the same.
    SendGiveBack(for_good ? GiveBackBytes() : ModesOff() + renderer->Release());
    return;
  }
  const GivenBack given = SendGiveBack(GiveBackBytes());
  // After dropped output, nothing more is waited for: the bytes sit unread.
  modes.SetOriginal(given.sent && !given.dropped);
}

void TerminalBackend::Impl::Restore() {
  if (!active) return;
  active = false;
  // After a stop the terminal is the shell's already: it is left alone.
  if (!jobs.given_back()) GiveBack(/*for_good=*/true);
  link.Close();
  region.reset();
  renderer.reset();
  terminfo.reset();
  link.signals().Remove();
}

void TerminalBackend::Impl::Present(const ScreenModel& model) {
  if (!active) return;
  // One write for the whole update: the terminal never shows half of it.
  if (redraw == Redraw::kClear) renderer->Clear();
  if (redraw == Redraw::kRepaint) renderer->Invalidate();
  redraw = Redraw::kNone;
  // A region that is lost, or whose terminal has changed its size since it was found (the
  // resize is served next), is not drawn.
  if (region && (region->lost() || link.SizeChanged())) return;
  link.SendOrEnd(renderer->Render(model, link.rows(), link.columns()));
  if (region) region->Drawn(model);
}

void TerminalBackend::Impl::Sleep() {
  if (link.HasKeptSignals()) return;  // signals are waiting to be served
  int timeout = -1;
  if (const auto deadline = decoder.Deadline()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
    timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
  }
  const SignalRelay& signals = link.signals();
  pollfd fds[2] = {{options.input_fd, POLLIN, 0}, {signals.read_fd(), POLLIN, 0}};
  poll(fds, signals.installed() ? 2 : 1, timeout);
}

void TerminalBackend::Impl::ServiceSignals() {
  if (jobs.Serve(link.TakeSignals())) Refit();
}

void TerminalBackend::Impl::Retake() {
  modes.SetProgram();
  link.SendOrEnd(enter_screen + ModesOn());
  if (region) {
    // The shell has written on meanwhile: the region goes where its cursor is now.
    region->Place(decoder);
    PrepareCrashRestore();
  }
  RedrawLater(Redraw::kClear);
}

void TerminalBackend::Impl::Refresh() {
  modes.SetProgram();
  RedrawLater(Redraw::kClear);
}

void TerminalBackend::Impl::Refit() {
  link.ReadSize();
  if (region) {
    region->Find(decoder);
    PrepareCrashRestore();
    return;
  }
  // Every cell of the screen is drawn again over what is there. Only a terminal larger than the
  // screen is cleared first, for what may stand beside or below it; a smaller one keeps what
  // it cannot show now, which some terminals bring back as they grow. A screen that follows the
  // terminal's size is drawn afresh at its new size.
  const bool larger = link.rows() > console_size.rows || link.columns() > console_size.columns;
  RedrawLater(options.follow_size || larger ? Redraw::kClear : Redraw::kRepaint);
}

ScreenSize TerminalBackend::Impl::ConsoleSize() const {
  const int height = region ? region->height() : link.rows();
  return {std::clamp(height, kMinimumRows, kMaximumRows),
          std::clamp(link.columns(), kMinimumColumns, kMaximumColumns)};
}

std::optional<std::string> TerminalBackend::Impl::NextKey() {
  if (options.follow_size && ConsoleSize() != console_size) {
    // Before any key that came after the resize, so that a click is read on the new screen.
    console_size = ConsoleSize();
    return std::string(key::Resized);
  }
  while (decoder.HasKey()) {
    std::string key = decoder.TakeKey();
    if (!key::IsClick(key)) return key;
    const int top = region ? region->top() : 0;
    const int height = region ? region->height() : console_size.rows;
    const int row = static_cast<unsigned char>(key[2]) - top;
    const int column = static_cast<unsigned char>(key[3]);
    if (row >= 1 && row <= height && column <= console_size.columns) {
      return key::ClickText(row, column);
    }
  }
  return std::nullopt;
}

TerminalBackend::TerminalBackend(TerminalOptions options) : impl_(std::make_unique<Impl>(options)) {
  impl_->Start();
}

TerminalBackend::~TerminalBackend() {
  impl_->Restore();
}

void TerminalBackend::Restore() {
  impl_->Restore();
}

void TerminalBackend::Present(const ScreenModel& screen) {
  impl_->Present(screen);
}

std::string TerminalBackend::PollKey() {
  if (!impl_->active) return "";
  impl_->ServiceSignals();
  impl_->link.ReadAvailable(impl_->decoder);
  impl_->decoder.Expire(Clock::now());
  return impl_->NextKey().value_or("");
}

std::string TerminalBackend::WaitKey(const ScreenModel& screen) {
  if (!impl_->active) throw TerminalSignal{SIGHUP};
  for (;;) {
    impl_->ServiceSignals();
    // Keys already here are served before anything is drawn: a burst of input costs one update.
    if (!impl_->decoder.HasKey()) impl_->link.ReadAvailable(impl_->decoder);
    impl_->decoder.Expire(Clock::now());
    if (std::optional<std::string> key = impl_->NextKey()) return *std::move(key);
    impl_->Present(screen);
    impl_->Sleep();
  }
}

void TerminalBackend::DiscardPendingKeys() {
  if (!impl_->active) return;
  tcflush(impl_->options.input_fd, TCIFLUSH);
  impl_->decoder.Clear();
}

void TerminalBackend::WantClicks(bool wanted) {
  if (impl_->clicks_wanted == wanted || impl_->input_modes.clicks_on.empty()) return;
  impl_->clicks_wanted = wanted;
  impl_->decoder.set_clicks(wanted);
  if (impl_->active && !impl_->jobs.given_back()) {
    impl_->link.SendOrEnd(wanted ? impl_->input_modes.clicks_on : impl_->input_modes.clicks_off);
  }
}

void TerminalBackend::Bell() {
  if (impl_->active) impl_->link.SendOrEnd(impl_->bell);
}

std::optional<ScreenSize> TerminalBackend::Size() const {
  if (!impl_->options.follow_size) return std::nullopt;
  return impl_->console_size;
}

int TerminalBackend::columns() const {
  return impl_->link.SizeNow().columns;
}

int TerminalBackend::rows() const {
  return impl_->link.SizeNow().rows;
}

void TerminalBackend::EndAt(std::chrono::steady_clock::time_point deadline, int exit_code,
                            std::string_view error, std::string_view output) {
  if (impl_->active) SignalRelay::EndAt(deadline, exit_code, error, output);
}

std::string TerminalBackend::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

}  // namespace maskfield
