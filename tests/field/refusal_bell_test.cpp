// A refused key rings when the field's options say so, and only then, whatever the kind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <maskfield/console/key.hpp>
#include <maskfield/field/choice_field.hpp>
#include <maskfield/field/date_field.hpp>
#include <maskfield/field/form.hpp>
#include <maskfield/field/multi_choice_field.hpp>
#include <maskfield/field/numeric_field.hpp>
#include <maskfield/field/string_field.hpp>
#include <maskfield/field/text_area_field.hpp>
#include <maskfield/field/validators.hpp>

namespace maskfield {
namespace {

// One row of the table: a factory and a key that the field it makes must refuse. It holds a
// factory rather than a field because the test builds the field twice, with the bell option on and
// off.
struct RefusalCase {
  const char* kind;
  std::function<std::unique_ptr<Field>(FieldOptions)> make;
  Key refused;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusalCase. Failures then name the case in words.
void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.kind;
}

std::unique_ptr<Field> Digits(FieldOptions options) {
  return std::make_unique<StringField>("99", "", StringFieldOptions{}, options);
}
// Three digits fit before the point, so a paste of "12345" is refused as a whole.
std::unique_ptr<Field> Amount(FieldOptions options) {
  return std::make_unique<NumericField>("999.99", "", NumericFieldOptions{}, options);
}
std::unique_ptr<Field> ColourChoice(FieldOptions options) {
  return std::make_unique<ChoiceField>(std::vector<std::string>{"Red", "Blue"}, "", options);
}
std::unique_ptr<Field> ColourChoices(FieldOptions options) {
  return std::make_unique<MultiChoiceField>(std::vector<std::string>{"Red", "Blue"},
                                            std::vector<std::string>{}, options);
}
std::unique_ptr<Field> Due(FieldOptions options) {
  return std::make_unique<DateField>("dd.mm.yyyy", std::nullopt, Date{2024, 5, 17}, options);
}
// The text "ab" already fills the length of 2, so one more character is refused although the area
// is 4 columns wide.
std::unique_ptr<Field> Note(FieldOptions options) {
  return std::make_unique<TextAreaField>(1, 4, "ab", 2, options);
}

const RefusalCase kCases[] = {
    {"string field, a letter on a digit position", Digits, Key::Character(U'x')},
    {"string field, a cluster of several code points on a digit position", Digits,
     Key::Character("e\u0301")},
    {"numeric field, a letter", Amount, Key::Character(U'x')},
    {"numeric field, a character beyond ASCII", Amount, Key::Character(U'€')},
    {"numeric field, a paste too long for it", Amount, Key::Paste("12345")},
    {"choice field, a letter no choice starts with", ColourChoice, Key::Character(U'x')},
    {"multi-choice field, a letter no choice starts with", ColourChoices, Key::Character(U'x')},
    {"date field, a letter", Due, Key::Character(U'x')},
    {"text area, a character beyond its length", Note, Key::Character(U'x')},
};

// The plain TESTs below share this name but not this fixture. The parameterized suite registers
// under the EveryKind/ prefix, so the two do not clash.
class RefusalBellTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalBellTest, RingsWithTheOptionOnAndNotWithItOff) {
  for (const bool rings : {true, false}) {
    // Declared before the field because the hook holds a reference to it, and counted afresh for
    // each setting.
    int hooked = 0;
    const std::unique_ptr<Field> field = GetParam().make(
        {.bell_on_refusal = rings, .on_refused = [&hooked](const Key&) { ++hooked; }});
    const KeyOutcome outcome = field->HandleKey(GetParam().refused);
    EXPECT_EQ(outcome.effect, KeyEffect::Refused) << "rings " << rings;
    EXPECT_EQ(outcome.bell, rings);
    // The hook hears the refused key exactly once even when the bell is off: the option silences
    // the bell, not the hook.
    EXPECT_EQ(hooked, 1) << "rings " << rings;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RefusalBellTest, testing::ValuesIn(kCases));

TEST(RefusalBellTest, AFullInsertRingsWhateverTheOptions) {
  StringField field("99", "12", {.editing = Editing::Classic}, {.bell_on_refusal = false});
  // The classic rules start in overtype, where the 3 would simply replace a digit.
  field.HandleKey(Key(NamedKey::Ins));
  // Under the classic rules End goes onto the last position. With "12" filling both, an inserted 3
  // has no room, though it is a valid digit.
  field.HandleKey(Key(NamedKey::End));
  const KeyOutcome outcome = field.HandleKey(Key::Character(U'3'));
  EXPECT_EQ(outcome.effect, KeyEffect::Refused);
  EXPECT_TRUE(outcome.bell);
}

TEST(RefusalBellTest, AFormRingsForAFailedCheckWhenTheFieldRings) {
  for (const bool rings : {true, false}) {
    Form form;
    form.Add({.name = "a",
              .label = "A",
              .field = std::make_unique<StringField>("##", "", StringFieldOptions{},
                                                     FieldOptions{.bell_on_refusal = rings}),
              .validator = Required()});
    // The blank field fails Required, so the refusal comes from the form's check and not from a
    // character the mask rejects. The bell still follows the field's own option.
    const FormKeyOutcome outcome = form.HandleKey(Key(NamedKey::Enter));
    EXPECT_EQ(outcome.effect, KeyEffect::Refused) << "rings " << rings;
    EXPECT_EQ(outcome.bell, rings);
  }
}

}  // namespace
}  // namespace maskfield
