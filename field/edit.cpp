#include <maskfield/field/edit.hpp>

#include <maskfield/field/varlonum.hpp>
#include <maskfield/field/varlostr.hpp>

namespace maskfield {
namespace {

// The editors' seven flags, 1 for each key in the set.
struct Flags {
  explicit Flags(const ExitKeys& keys)
      : up(keys.contains(ExitKey::Up)),
        pg_up(keys.contains(ExitKey::PgUp)),
        down(keys.contains(ExitKey::Down)),
        pg_dn(keys.contains(ExitKey::PgDn)),
        enter(keys.contains(ExitKey::Enter)),
        tab(keys.contains(ExitKey::Tab)),
        esc(keys.contains(ExitKey::Esc)) {}
  std::int16_t up, pg_up, down, pg_dn, enter, tab, esc;
};

}  // namespace

EditResult EditString(Console& console, std::string_view value, std::string_view mask,
                      const EditOptions& options) {
  const Flags f(options.exit_keys);
  const std::string mask_text(mask);
  const auto case_mode = static_cast<std::int16_t>(options.letter_case);
  EditResult result;
  result.formatted = std::string(value);
  std::int16_t exit_code = 0;
  result.text = VARLOSTR(console, result.formatted, mask_text, case_mode, exit_code, f.up, f.pg_up,
                         f.down, f.pg_dn, f.enter, f.tab, f.esc);
  result.exit_key = static_cast<ExitKey>(exit_code);
  return result;
}

EditResult EditNumber(Console& console, std::string_view value, std::string_view mask,
                      const EditOptions& options) {
  const Flags f(options.exit_keys);
  const std::string mask_text(mask);
  EditResult result;
  result.formatted = std::string(value);
  std::int16_t exit_code = 0;
  result.text = VARLONUM(console, result.formatted, mask_text, exit_code, f.up, f.pg_up, f.down,
                         f.pg_dn, f.enter, f.tab, f.esc);
  result.exit_key = static_cast<ExitKey>(exit_code);
  return result;
}

}  // namespace maskfield
