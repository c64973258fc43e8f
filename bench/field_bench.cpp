// Keys per second through the field objects, with no console (each key handed over and the
// field's view taken, as a program with an event loop of its own does), and through a form of
// five fields on the headless console. The streams are the editors' own, so that the figures
// stand beside theirs; the same streams with CJK characters typed in place of the letters
// measure text of wide characters beside them.

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/field/form.hpp>
#include <maskfield/field/numeric_field.hpp>
#include <maskfield/field/string_field.hpp>
#include "key_streams.hpp"

namespace maskfield::bench {
namespace {

constexpr std::size_t kStreamLength = 10000;

// `keys` with every typed ASCII letter replaced by a CJK character (wide, a letter of category
// Lo), the same letter always by the same character, as the console delivers them.
std::vector<std::string> WithCjkLetters(std::vector<std::string> keys) {
  static const std::vector<std::string> kHan = {"李", "小", "龍", "名", "前", "東", "京", "山",
                                                "田", "花", "子", "王", "明", "北", "海", "道"};
  for (std::string& k : keys) {
    if (k.size() == 1 && std::isalpha(static_cast<unsigned char>(k[0]))) {
      k = kHan[static_cast<unsigned char>(k[0]) % kHan.size()];
    }
  }
  return keys;
}

// The field of the kind with the letter case of `options`, ending on Enter.
template <typename FieldType>
FieldType MakeField(const char* mask, const char* preset, const StringFieldOptions& options) {
  if constexpr (std::is_same_v<FieldType, StringField>) {
    return FieldType(mask, preset, options, {}, {ExitKey::Enter});
  } else {
    return FieldType(mask, preset, {}, {}, {ExitKey::Enter});
  }
}

template <typename FieldType>
void RunField(benchmark::State& state, const std::vector<std::string>& keys, const char* mask,
              const char* preset, LetterCase letter_case) {
  const StringFieldOptions string_options{.letter_case = letter_case};
  std::vector<Key> typed;  // the stream as keys, made once
  for (const std::string& k : keys) typed.push_back(*Key::FromText(k));
  std::size_t shown = 0;
  for (auto _ : state) {
    FieldType field = MakeField<FieldType>(mask, preset, string_options);
    for (const Key& k : typed) {
      const KeyOutcome outcome = field.HandleKey(k);
      const FieldView view = field.View();
      shown += view.text.size();
      if (outcome.effect == KeyEffect::Ended) break;
    }
    if (!field.ended()) state.SkipWithError("stream not used up");
  }
  benchmark::DoNotOptimize(shown);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.size()));
  state.SetLabel("keys");
}

void BM_StringField(benchmark::State& state, const char* mask, const char* preset) {
  RunField<StringField>(state, StringEditorKeys(kStreamLength), mask, preset, LetterCase::Upper);
}

void BM_StringFieldCjk(benchmark::State& state, const char* mask, const char* preset) {
  RunField<StringField>(state, WithCjkLetters(StringEditorKeys(kStreamLength)), mask, preset,
                        LetterCase::Upper);
}

void BM_NumericField(benchmark::State& state, const char* mask, const char* preset) {
  RunField<NumericField>(state, NumericEditorKeys(kStreamLength), mask, preset,
                         LetterCase::AsTyped);
}

// Typing into the five fields of the order form and moving between them with Tab, Down, Up and
// PgUp; every move forward runs the field's check. Esc, the last key, cancels.
std::vector<std::string> FormKeys(std::size_t count, std::uint32_t seed = 2026) {
  const std::string typed = "0123456789012345678901234567890123456789abcdefghijklmnopqrstuvwxyz";
  const std::vector<std::string> others = {
      key::Tab,  key::Down, key::Up,        key::PgUp,  key::Left, key::Right,
      key::Home, key::End,  key::Backspace, key::Del,   key::Ins,  std::string("-"),
      key::Tab,  key::Tab,  key::Down,      key::CtrlE, key::Tab};
  std::mt19937 engine(seed);
  std::vector<std::string> keys;
  while (keys.size() + 1 < count) {
    if (engine() % 4 != 0) {
      keys.emplace_back(1, typed[engine() % typed.size()]);
    } else {
      keys.push_back(others[engine() % others.size()]);
    }
  }
  keys.push_back(key::Esc);
  return keys;
}

// The order form, its labels in English or in Japanese.
Form OrderForm(bool japanese = false) {
  Form form({.first_row = 8, .label_column = 20, .message_row = 15});
  form.Add({.name = "customer",
            .label = japanese ? "顧客" : "Customer",
            .field = std::make_unique<StringField>(std::string(20, '@'), ""),
            .validator = Required()});
  form.Add({.name = "phone",
            .label = japanese ? "電話" : "Phone",
            .field = std::make_unique<StringField>("(999) 999-9999", ""),
            .validator = Complete()});
  form.Add({.name = "date",
            .label = japanese ? "日付" : "Date",
            .field = std::make_unique<StringField>("19/39/99", ""),
            .validator = RealDate(DateOrder::MonthDayYear)});
  form.Add({.name = "quantity",
            .label = japanese ? "数量" : "Quantity",
            .field = std::make_unique<NumericField>("9999", ""),
            .validator = InRange("1", "500")});
  form.Add({.name = "amount",
            .label = japanese ? "金額" : "Amount",
            .field = std::make_unique<NumericField>("99999.99", "")});
  return form;
}

// The order form with English labels and typed letters, or Japanese labels and typed CJK.
void BM_FiveFieldForm(benchmark::State& state, bool cjk) {
  const std::vector<std::string> keys =
      cjk ? WithCjkLetters(FormKeys(kStreamLength)) : FormKeys(kStreamLength);
  for (auto _ : state) {
    state.PauseTiming();
    auto backend = std::make_unique<HeadlessBackend>();
    for (const std::string& k : keys) backend->Push(k);
    auto console = std::make_unique<Console>(*backend);
    Form form = OrderForm(cjk);
    state.ResumeTiming();
    const FormResult result = form.Run(*console);
    benchmark::DoNotOptimize(result);
    state.PauseTiming();
    if (result.submitted || backend->pending() != 0) state.SkipWithError("stream not used up");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.size()));
  state.SetLabel("keys");
}

// A form of 30 fields (two columns of 15) on a console of `rows` x `columns`, one stream of keys
// through it; per key, what a key costs in a large form on a small and a large screen.
void BM_ThirtyFieldForm(benchmark::State& state, int rows, int columns) {
  const std::vector<std::string> keys = FormKeys(kStreamLength);
  for (auto _ : state) {
    state.PauseTiming();
    auto backend = std::make_unique<HeadlessBackend>();
    for (const std::string& k : keys) backend->Push(k);
    auto console = std::make_unique<Console>(*backend, rows, columns);
    Form form({.message_row = 0, .rows = rows, .columns = columns});
    for (int i = 0; i < 30; ++i) {
      const bool left = i < 15;
      form.Add({.name = "f" + std::to_string(i),
                .label = "Field " + std::to_string(i),
                .field = i % 3 == 2
                             ? std::unique_ptr<Field>(std::make_unique<NumericField>("9999", ""))
                             : std::make_unique<StringField>("@@@@@@@@@@@@", ""),
                .row = 2 + i % 15,
                .column = left ? 12 : 52,
                .label_column = left ? 2 : 42});
    }
    state.ResumeTiming();
    const FormResult result = form.Run(*console);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys.size()));
  state.SetLabel("keys");
}

BENCHMARK_CAPTURE(BM_ThirtyFieldForm, 80x25, 25, 80)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ThirtyFieldForm, 1000x1000, 1000, 1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StringField, phone, "(999) 999-9999", "5550142233")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StringField, letters, ">@@@@@@@@@@@@@@@@@@@@@@@<", "morgan t sample")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StringFieldCjk, letters, ">@@@@@@@@@@@@@@@@@@@@@@@<", "李小龍")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StringFieldCjk, free_text, "########################", "李小龍")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NumericField, two_decimals, "99999.99", "123.4500")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FiveFieldForm, ascii, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FiveFieldForm, cjk, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace maskfield::bench
