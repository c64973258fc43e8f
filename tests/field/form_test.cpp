/*
 * Takes a form through its whole life: fields are added and laid out, keys move between them,
 * validators hold the user back, and the form ends submitted or cancelled. HandleKey is tested
 * without a screen, with current, message and state read after each key. Run is tested with a
 * headless backend whose script must end the form, or else it throws ScriptExhausted. The
 * five-field order form serves most of the key tests, and its order matters, because the expected
 * field numbers 0 to 4 follow the order of the Add calls.
 */
#include <maskfield/field/form.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/console/errors.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include "support/screen_text.hpp"

namespace maskfield {
namespace {

using testing::RowText;

// The order form of the examples: customer, phone, date, quantity, amount.
Form OrderForm(std::vector<std::string>* refused = nullptr) {
  Form form({.first_row = 5, .label_column = 10, .message_row = 12, .message_column = 10});
  FieldOptions options;
  // The lambda keeps the pointer, not a copy of the vector, so the vector must outlive the form.
  // It receives the key that was refused, also when it was a validator that refused it.
  if (refused) options.on_refused = [refused](const Key& k) { refused->emplace_back(*k.Text()); };
  form.Add({.name = "customer",
            .label = "Customer",
            .field = std::make_unique<StringField>(std::string(20, '@'), "", StringFieldOptions{},
                                                   options),
            .validator = Required()});
  form.Add(
      {.name = "phone",
       .label = "Phone",
       .field = std::make_unique<StringField>("(999) 999-9999", "", StringFieldOptions{}, options),
       .validator = Complete()});
  // The mask limits single digits only: the first of the month to 0 or 1, the first of the day to
  // 0 to 3. It still lets month 14 or day 34 through, which RealDate then catches.
  form.Add({.name = "date",
            .label = "Date",
            .field = std::make_unique<StringField>("19/39/99", "", StringFieldOptions{}, options),
            .validator = RealDate(DateOrder::MonthDayYear)});
  form.Add({.name = "quantity",
            .label = "Quantity",
            .field = std::make_unique<NumericField>("9999", "", NumericFieldOptions{}, options),
            .validator = InRange("1", "500")});
  form.Add(
      {.name = "amount",
       .label = "Amount",
       .field = std::make_unique<NumericField>("99999.99", "", NumericFieldOptions{}, options)});
  return form;
}

void Type(Form& form, std::string_view text) {
  // Every byte becomes one character, so the text has to be ASCII. The cast keeps a negative char
  // from turning into a huge character code.
  for (char c : text) form.HandleKey(Key::Character(static_cast<unsigned char>(c)));
}

std::string TextOf(const Form& form, std::string_view name) {
  // The result stays in a local while the pointer from find is in use. An unknown name gives a
  // text that no field holds, so the comparison fails readably.
  const FormResult result = form.Result();
  const FormFieldResult* field = result.find(name);
  return field ? field->text : "<no such field>";
}

// Braces alone choose no constructor over another: they are the default options.
TEST(FormTest, EmptyBracesMakeAFormOfTheDefaultOptions) {
  // The braces could stand for the options or for another Form to move from; that this line
  // compiles is part of the test.
  Form braces({});
  Form plain;
  Form given(FormOptions{.first_row = 5});
  EXPECT_EQ(braces.size(), 0u);
  EXPECT_EQ(braces.Extent().rows, plain.Extent().rows);
  EXPECT_EQ(braces.Extent().columns, plain.Extent().columns);
  EXPECT_EQ(given.size(), 0u);
}

TEST(FormTest, ForwardKeysGoToTheNextFieldAndBackKeysBack) {
  Form form = OrderForm();
  Type(form, "Ann");
  form.HandleKey(key::Enter);
  EXPECT_EQ(form.current(), 1u);
  Type(form, "4155550123");
  form.HandleKey(key::Tab);
  EXPECT_EQ(form.current(), 2u);
  Type(form, "122226");
  form.HandleKey(key::Down);
  EXPECT_EQ(form.current(), 3u);
  // The quantity is still empty and would fail its check on a forward key; Up leaves it all the
  // same.
  form.HandleKey(key::Up);
  EXPECT_EQ(form.current(), 2u);
  // PgUp goes straight to the first field, here from 2 to 0, and not one field back.
  form.HandleKey(key::PgUp);
  EXPECT_EQ(form.current(), 0u);
  form.HandleKey(key::Up);  // nowhere before the first field
  EXPECT_EQ(form.current(), 0u);
  EXPECT_EQ(form.state(), FormState::Editing);
}

TEST(FormTest, TabFromTheLastFieldGoesToTheFirstAndDownStays) {
  Form form;
  form.Add({.name = "a", .label = "A", .field = std::make_unique<StringField>("##", "")});
  form.Add({.name = "b", .label = "B", .field = std::make_unique<StringField>("##", "")});
  // Neither field has a validator, so both can be left empty and only the movement is tested.
  form.HandleKey(key::Enter);
  form.HandleKey(key::Down);
  EXPECT_EQ(form.current(), 1u);
  form.HandleKey(key::Tab);
  EXPECT_EQ(form.current(), 0u);
  form.HandleKey(key::Enter);
  form.HandleKey(key::Enter);  // Enter on the last field submits
  EXPECT_EQ(form.state(), FormState::Submitted);
}

// The loss that a loop of one's own has: coming back to a filled field, the first key there
// wiped it.
TEST(FormTest, AFieldVisitedBeforeKeepsItsValue) {
  Form form = OrderForm();
  Type(form, "Ann");
  form.HandleKey(key::Enter);
  Type(form, "4155550123");
  form.HandleKey(key::Enter);
  Type(form, "123");
  form.HandleKey(key::Up);
  Type(form, "9");  // overwrites the first digit, the rest stays
  EXPECT_EQ(TextOf(form, "phone"), "9155550123");
  form.HandleKey(key::Enter);
  // On the return the cursor is at the start of the date again. Three steps to the right pass the
  // 1, the 2 and the 3, jumping over the slash, so the 4 lands behind them and completes "1234".
  for (int i = 0; i < 3; ++i) form.HandleKey(key::Right);
  Type(form, "4");
  EXPECT_EQ(TextOf(form, "date"), "1234");
}

TEST(FormTest, TheFirstVisitClearsOnTheFirstKey) {
  Form form;
  form.Add({.name = "name",
            .label = "Name",
            .field = std::make_unique<StringField>("########", "Preset")});
  form.Add({.name = "n", .label = "N", .field = std::make_unique<NumericField>("999", "42")});
  // Had the first key only overwritten, the name would read "Xreset"; instead the preset text goes
  // as a whole. The numeric field does the same with its 42.
  Type(form, "X");
  form.HandleKey(key::Enter);
  Type(form, "7");
  EXPECT_EQ(TextOf(form, "name"), "X");
  EXPECT_EQ(TextOf(form, "n"), "7");
}

TEST(FormTest, AFailingValueKeepsTheUserThereWithItsMessage) {
  std::vector<std::string> refused;
  Form form = OrderForm(&refused);
  form.HandleKey(key::Enter);  // the customer is required
  EXPECT_EQ(form.current(), 0u);
  EXPECT_EQ(form.message(), "Customer is required.");
  // A failed check reports the key that tried to leave the field, so Enter is recorded although
  // the field itself takes it as a way out.
  EXPECT_EQ(refused, std::vector<std::string>{key::Enter});

  Type(form, "Ann");
  form.HandleKey(key::Enter);
  EXPECT_EQ(form.current(), 1u);
  EXPECT_EQ(form.message(), "");  // gone once the field is left
  Type(form, "415");
  form.HandleKey(key::Tab);
  EXPECT_EQ(form.message(), "Phone must be filled in completely.");
  Type(form, "5550123");  // the cursor stayed where the typing stopped
  form.HandleKey(key::Tab);
  EXPECT_EQ(form.current(), 2u);

  // Month 14 and day 34 pass the mask digit by digit, so only the check on leaving can refuse
  // them.
  Type(form, "143426");
  form.HandleKey(key::Down);
  EXPECT_EQ(form.message(), "Date must be a real date (month/day/year).");
  form.HandleKey(key::Up);  // going back never checks
  EXPECT_EQ(form.current(), 1u);
  form.HandleKey(key::Enter);
  form.HandleKey(key::CtrlE);
  // February 29 is a real date here, as the year 28 is a leap year in either century, 1928 or
  // 2028.
  Type(form, "022928");
  form.HandleKey(key::Enter);
  EXPECT_EQ(form.current(), 3u);

  form.HandleKey(key::Enter);  // an empty quantity
  EXPECT_EQ(form.message(), "Quantity must be a number from 1 to 500.");
  Type(form, "501");
  form.HandleKey(key::Enter);
  EXPECT_EQ(form.current(), 3u);
  // Del takes the last digit off 501 and leaves 50, which lies within 1 to 500.
  form.HandleKey(key::Del);
  form.HandleKey(key::Enter);
  EXPECT_EQ(form.current(), 4u);
  // The amount fills from the right, so the last two digits typed are the decimals: 4995 becomes
  // 49.95.
  Type(form, "4995");
  form.HandleKey(key::Enter);
  EXPECT_EQ(form.state(), FormState::Submitted);
  // Enter on the empty customer, Tab on the short phone, Down on the false date, and Enter on the
  // quantity twice, once empty and once with 501.
  EXPECT_EQ(refused.size(), 5u);  // one for each check that failed

  const FormResult result = form.Result();
  EXPECT_TRUE(result.submitted);
  std::vector<std::string> lines;
  // The results come in the order in which the fields were added.
  for (const FormFieldResult& field : result.fields) lines.push_back(field.name + "=" + field.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"customer=Ann", "phone=4155550123", "date=022928",
                                             "quantity=50", "amount=49.95"}));
  // The text holds the bare value, while formatted has it laid into the mask, with its literals
  // and, for a number, the blanks in front.
  EXPECT_EQ(result.find("phone")->formatted, "(415) 555-0123");
  EXPECT_EQ(result.find("amount")->formatted, "   49.95");
}

TEST(FormTest, SubmittingChecksEveryFieldAndLandsOnTheFirstThatFails) {
  Form form = OrderForm();
  Type(form, "Ann");
  form.HandleKey(key::Enter);
  Type(form, "4155550123");
  form.HandleKey(key::Enter);
  form.HandleKey(key::Enter);  // the empty date fails: still on it
  form.HandleKey(key::Up);
  form.HandleKey(key::PgUp);
  // Pressed on the first field, PgDn checks the whole form from the top: the customer and the
  // phone pass and the date stops it. The quantity is empty too, but the first failure decides
  // where the user lands.
  form.HandleKey(key::PgDn);
  EXPECT_EQ(form.state(), FormState::Editing);
  EXPECT_EQ(form.current(), 2u);
  EXPECT_EQ(form.message(), "Date must be a real date (month/day/year).");
  Type(form, "010126");
  form.HandleKey(key::PgDn);  // the quantity, never visited, fails next
  EXPECT_EQ(form.current(), 3u);
  Type(form, "1");
  form.HandleKey(key::PgDn);
  EXPECT_EQ(form.state(), FormState::Submitted);
  EXPECT_EQ(TextOf(form, "amount"), "");  // nothing typed into it: no number, not zero
}

TEST(FormTest, EscCancels) {
  Form form = OrderForm();
  Type(form, "Ann");
  form.HandleKey(key::Enter);
  form.HandleKey(key::Esc);
  EXPECT_EQ(form.state(), FormState::Cancelled);
  EXPECT_FALSE(form.Result().submitted);
  // A form that has ended ignores further keys and goes on reporting how it ended.
  EXPECT_EQ(form.HandleKey("x").state, FormState::Cancelled);  // no more keys
}

TEST(FormTest, RunDrawsEveryFieldAtOnceAndTheMessageLine) {
  HeadlessBackend keys;
  keys.Type("Ann");
  keys.Push({key::Enter, key::Enter});  // an empty phone fails
  Console console(keys);
  console.SetColours(0, 7);  // black on grey
  console.ClearScreen();
  Form form = OrderForm();
  // Run throws once the script is used up, which leaves the screen as it stood while waiting for
  // the next key. That makes a form in mid-edit visible to the checks below.
  EXPECT_THROW(form.Run(console), ScriptExhausted);  // waiting in the phone field

  // Columns 10 to 38 take in the label, the gap and all 20 positions of the field, so the blanks
  // behind "Ann" are checked as well.
  EXPECT_EQ(RowText(console, 5, 10, 38), "Customer Ann                 ");
  EXPECT_EQ(RowText(console, 6, 10, 32), "Phone    (   )    -    ");
  EXPECT_EQ(RowText(console, 7, 10, 26), "Date       /  /  ");
  EXPECT_EQ(RowText(console, 8, 10, 22), "Quantity     ");
  EXPECT_EQ(RowText(console, 9, 10, 26), "Amount        .  ");  // drawn before it is reached
  EXPECT_EQ(RowText(console, 12, 10, 44), "Phone must be filled in completely.");
  // The field being edited in the field colours, the others at rest in 15 on 1.
  EXPECT_EQ(console.screen().at(6, 19).fore, kFieldColours.fore);
  EXPECT_EQ(console.screen().at(5, 19).fore, 15);
  EXPECT_EQ(console.screen().at(9, 19).back, 1);
  // The field starts at column 19 with the literal "(", so the cursor waits one further on, at 20,
  // the first position that takes a digit.
  EXPECT_EQ(console.screen().cursor, (Cursor{6, 20, true, 7, 7}));
}

TEST(FormTest, RunReturnsTheResultAndLeavesTheColoursAsTheyWere) {
  HeadlessBackend keys;
  keys.Type("Ann");
  keys.Push(key::Enter);
  keys.Type("4155550123");
  keys.Push(key::Enter);
  keys.Type("022826");
  keys.Push(key::Enter);
  keys.Type("3");
  // PgDn submits from the quantity; the amount was never reached, but it has no validator and may
  // stay empty.
  keys.Push(key::PgDn);
  Console console(keys);
  console.SetColours(0, 7);
  Form form = OrderForm();
  const FormResult result = form.Run(console);
  EXPECT_TRUE(result.submitted);
  EXPECT_EQ(result.find("quantity")->text, "3");
  EXPECT_EQ(console.fore(), 0);
  EXPECT_EQ(console.back(), 7);
  EXPECT_FALSE(console.screen().cursor.visible);
  EXPECT_EQ(console.screen().at(5, 19).fore, 15);  // every field at rest

  // Run again: from the first field, the values kept.
  keys.Push(key::Esc);
  // A form already submitted can be run again. Esc ends this run as cancelled, and the values
  // typed in the first run are still there.
  EXPECT_FALSE(form.Run(console).submitted);
  EXPECT_EQ(form.Result().find("phone")->text, "4155550123");
}

TEST(FormTest, TextsAreUtf8) {
  HeadlessBackend keys;
  // Four steps to the right pass the four characters of "José", although its UTF-8 form has five
  // bytes. The new character then goes behind them, as the option below keeps the first key from
  // clearing the field.
  keys.Push({key::Right, key::Right, key::Right, key::Right, "\x82", key::Enter});
  Console console(keys);
  Form form;
  form.Add({.name = "name",
            .label = "Nom du client",
            .field = std::make_unique<StringField>("########", "José",
                                                   StringFieldOptions{.first_key_clears = false})});
  const FormResult result = form.Run(console);
  EXPECT_EQ(result.find("name")->text, "Joséé");  // "\x82" is é as the terminal delivers it
  // The label's 13 characters and the gap put the field at column 15. Each é is two bytes in the
  // result but one cell here.
  EXPECT_EQ(RowText(console, 1, 15, 19), "Jos\x82\x82");  // code page 437 on the screen
}

TEST(FormTest, RefusesWhatCannotBeShownAndNamesTaken) {
  Form form;
  form.Add({.name = "price", .label = "Price", .field = std::make_unique<StringField>("####", "")});
  EXPECT_THROW(
      form.Add(
          {.name = "price", .label = "Again", .field = std::make_unique<StringField>("##", "")}),
      std::invalid_argument);
  // With its 10 characters this is now the longest label and moves the fields to column 12. The
  // field of 75 positions tried below would therefore end at column 86; beside "Wide" alone it
  // would start at column 6 and just fit, ending at 80.
  form.Add({.name = "euro",
            .label = "Price in €",
            .field = std::make_unique<StringField>("####", "")});  // any script
  try {
    form.Add(
        {.name = "bell", .label = "Ring\a", .field = std::make_unique<StringField>("####", "")});
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    // The error has to name both the character and the text it stands in, so that the caller can
    // find it among several texts.
    const std::string message = error.what();
    EXPECT_NE(message.find("U+0007"), std::string::npos) << message;
    EXPECT_NE(message.find("label"), std::string::npos) << message;
  }
  // The byte 0xff occurs nowhere in valid UTF-8, so this start value cannot be read as text.
  EXPECT_THROW(
      form.Add({.name = "p", .label = "P", .field = std::make_unique<StringField>("#", "\xff")}),
      std::invalid_argument);
  EXPECT_THROW(form.Add({.name = "far",
                         .label = "Far",
                         .field = std::make_unique<StringField>("#", ""),
                         .row = 26}),
               std::invalid_argument);
  // A field typed past column 80 would be typed blind, and one without a data position waits
  // for nothing.
  EXPECT_THROW(form.Add({.name = "wide",
                         .label = "Wide",
                         .field = std::make_unique<StringField>(std::string(75, '#'), "")}),
               std::invalid_argument);
  EXPECT_THROW(
      form.Add(
          {.name = "none", .label = "None", .field = std::make_unique<StringField>("(--)", "")}),
      std::invalid_argument);
  // Only the price and the euro field are in: an Add that throws leaves the form as it was.
  EXPECT_EQ(form.size(), 2u);
}

// Options off the screen are refused when the form is made, not when it is first drawn.
TEST(FormTest, OptionsAreCheckedWhenTheFormIsMade) {
  // Each entry puts a single option out of range, so no other check can hide a missing one. A
  // message_row of 0 is not among them, as it is allowed and means a form without a message line.
  const FormOptions wrong[] = {
      {.message_column = 200}, {.message_column = 0}, {.first_row = 0},    {.first_row = 26},
      {.label_column = 81},    {.label_gap = -1},     {.message_row = 26}, {.message_width = -1},
  };
  for (const FormOptions& options : wrong) {
    EXPECT_THROW(Form{options}, std::invalid_argument);
  }
  // A colour outside 0-15 is no colour at all.
  EXPECT_THROW((FormOptions{.label_colours = {32, 0}}), std::invalid_argument);
  // No Form is made in these two lines: making the options with such a colour already throws.
  EXPECT_THROW((FormOptions{.message_colours = Colours{1, 16}}), std::invalid_argument);
  try {
    Form({.message_column = 200});
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Form: message_column 200 is not a column 1-80");
  }
  HeadlessBackend keys;
  Console console(keys);
  Form({.message_row = 25, .message_column = 80}).Draw(console);  // the last column is fine
}

TEST(FormTest, AFormMovedFromIsEmptyAndUsable) {
  Form form = OrderForm();
  Form moved = std::move(form);
  EXPECT_EQ(moved.size(), 5u);
  // The standard library promises little about a moved-from object, but a form promises to be
  // empty, and the lines below rely on that.
  EXPECT_EQ(form.size(), 0u);  // used after the move on purpose
  // Enter does not submit an empty form through HandleKey; it is Run that does so.
  EXPECT_EQ(form.HandleKey(key::Enter).state, FormState::Editing);
  EXPECT_TRUE(form.Result().fields.empty());
  HeadlessBackend keys;
  Console console(keys);
  form.Draw(console);
  // No key is scripted, so Run has to return without waiting for one, or it would throw
  // ScriptExhausted.
  EXPECT_TRUE(form.Run(console).submitted);  // an empty form is submitted at once
  form.Add({.name = "again", .label = "Again", .field = std::make_unique<StringField>("##", "")});
  EXPECT_EQ(form.size(), 1u);
  // Assigning replaces the five fields the target held; nothing is appended.
  moved = std::move(form);
  EXPECT_EQ(moved.size(), 1u);
}

// One place says what a key did: the field's effect, a change, the bell, a move.
TEST(FormTest, HandleKeySaysWhatTheKeyDid) {
  Form form;
  form.Add({.name = "a",
            .label = "A",
            .field = std::make_unique<StringField>("@@", "", StringFieldOptions{},
                                                   FieldOptions{.bell_on_refusal = true}),
            .validator = Required()});
  form.Add({.name = "b", .label = "B", .field = std::make_unique<StringField>("99", "")});
  // Members not named here have their default values and are compared too, so this also says that
  // nothing changed and nothing moved. The mask "@@" takes letters only, hence the refusal of a
  // digit.
  EXPECT_EQ(form.HandleKey("7"), (FormKeyOutcome{.effect = KeyEffect::Refused, .bell = true}));
  EXPECT_EQ(form.HandleKey(key::Enter),  // the check refuses the blank value
            (FormKeyOutcome{.effect = KeyEffect::Refused, .bell = true}));
  EXPECT_EQ(form.HandleKey("x"), (FormKeyOutcome{.effect = KeyEffect::Taken, .changed = true}));
  EXPECT_EQ(form.HandleKey(key::Left), (FormKeyOutcome{.effect = KeyEffect::Taken}));
  EXPECT_EQ(form.HandleKey(key::Enter),
            (FormKeyOutcome{.effect = KeyEffect::Ended, .moved = true}));
  // The second field was made without bell_on_refusal, so the same kind of refusal stays silent.
  EXPECT_EQ(form.HandleKey(Key::Character(U'€')), (FormKeyOutcome{.effect = KeyEffect::Refused}));
  // Submitting counts as the field being ended but not as a move, since no other field becomes
  // current.
  EXPECT_EQ(form.HandleKey(key::Enter),
            (FormKeyOutcome{.state = FormState::Submitted, .effect = KeyEffect::Ended}));
}

TEST(FormTest, ExtentIsWhereTheLayoutEnds) {
  Form form = OrderForm();
  // Rows 5 to 9 and the message on row 12; the customer's 20 columns from column 19.
  EXPECT_EQ(form.Extent(), (FormExtent{12, 38}));
  Form plain({.message_row = 0});
  plain.Add({.name = "x",
             .field = std::make_unique<StringField>(
                 "###", "")});  // no label anywhere: the field at the label column
  EXPECT_EQ(plain.column(0), 1);
  EXPECT_EQ(plain.Extent(), (FormExtent{1, 3}));
  std::vector<FormField> fields;
  fields.push_back({.label = "Name", .field = std::make_unique<StringField>("##", "")});
  // The label starts at 1 and has 4 characters; with the gap of one the field comes to column 6.
  EXPECT_EQ(LayOutForm({.first_row = 3}, fields).places,
            (std::vector<FormPlace>{{.row = 3, .column = 6, .label_column = 1}}));
}

}  // namespace
}  // namespace maskfield
