/*
 * Holds the program's command-line options as one constant table and hands it out whole or a
 * single row by name. A row joins the words that describe an option to `set`, a function fixed at
 * compile time, usually a template that takes the `ArgumentState` member it works on, so the text
 * and the effect of an option are edited in one place. Rows whose setter is `Collect` or adds a
 * form field are marked `repeatable`, and alternatives such as `--mask`, `--choices`, `--text` and
 * `--date` share a `group` string. Nothing here reads arguments or changes state: a caller gets a
 * row and uses its members. The initializers are designated, so a row's members must come in the
 * order `Option` declares them, and one left out takes its default.
 */
#include <maskfield/prompt/options.hpp>

#include <algorithm>
#include <array>

#include <maskfield/prompt/argument_state.hpp>
#include <maskfield/prompt/date_and_choice_fields.hpp>
#include <maskfield/prompt/field_requests.hpp>
#include <maskfield/prompt/text_area_request.hpp>

namespace maskfield::prompt {

namespace {

using S = ArgumentState;

// One row an option; see options.hpp for how to add one. The rows of a section stay together,
// in the order the help lists them.
constexpr std::array kOptions = {
    // The single field.
    Option{.name = "--mask",
           .argument = "MASK",
           .help = "the mask of the single field",
           .manual = "The mask of the single field (see {MASKS}).",
           .section = Section::kOneField,
           .set = Keep<&S::mask>,
           .field = true,
           .group = "field"},
    Option{.name = "--choices",
           .argument = "A,B,...",
           .help = "the single field is a choice of these",
           .manual = "The single field is a choice of these, in place of `--mask`:\n"
                     "Left, Right and Space go through them, a letter goes to the next one that "
                     "starts with it, and `--value` names the first one shown.",
           .section = Section::kOneField,
           .set = Keep<&S::choices>,
           .field = true,
           .group = "field",
           .in_a_form = "use --choice-field in a form"},
    Option{.name = "--text",
           .argument = "ROWSxCOLUMNS",
           .help = "the single field is a text area of several lines",
           .manual = "The single field is a text area of {ROWS} lines of {COLUMNS}, in place of "
                     "`--mask`: its text wraps at spaces, Enter starts a new line, and Ctrl-D "
                     "(or PgDn) submits it.\n"
                     "Its value keeps its newlines.",
           .section = Section::kOneField,
           .set = Keep<&S::text>,
           .field = true,
           .group = "field",
           .in_a_form = "use --text-field in a form"},
    Option{.name = "--date",
           .argument = "FORMAT",
           .help = "the single field is a date laid out so (dd.mm.yyyy)",
           .manual = "The single field is a date, in place of `--mask`, laid out in {FORMAT}: "
                     "`dd`, `mm` and `yyyy` in any order with any separators (`dd.mm.yyyy`, "
                     "`mm/dd/yyyy`).\n"
                     "Digits fill it; `+` and `-`, Up and Down step the day, month or year under "
                     "the cursor; F4 or Alt+Down opens a month's calendar (arrows, PgUp and PgDn, "
                     "Enter takes the date, Esc closes it).\n"
                     "Only a real date is taken; it prints as `2027-01-02` (see `--date-output`). "
                     "`--value` is a date in {FORMAT} or `today`.",
           .section = Section::kOneField,
           .set = Keep<&S::date>,
           .field = true,
           .group = "field",
           .in_a_form = "use --date-field in a form"},
    Option{.name = "--multiple",
           .help = "with --choices: any number of them may be chosen",
           .manual = "With `--choices`, the single field is a row of choices of which any number "
                     "may be chosen: Left and Right move, Space chooses or gives up, a letter goes "
                     "to the next one that starts with it.\n"
                     "It prints the chosen ones, one a line; `--value A,C` chooses some at first. "
                     "Write `\\,` for a `,` inside a choice.",
           .section = Section::kOneField,
           .set = Raise<&S::multiple>,
           .in_a_form = "use --multi-choice-field in a form"},
    Option{.name = "--label",
           .argument = "TEXT",
           .help = "the label shown left of the single field",
           .manual = "A label drawn left of the single field.",
           .section = Section::kOneField,
           .set = Keep<&S::label>,
           .in_a_form = "a --field has its own LABEL"},
    Option{.name = "--value",
           .argument = "PRESET",
           .help = "the single field's preset value",
           .manual = "The single field's value when it first shows: its data characters, "
                     "without the mask's literals, or a number with `--number`.",
           .section = Section::kOneField,
           .set = Keep<&S::preset>,
           .in_a_form = "a --field has its own PRESET"},
    Option{.name = "--number",
           .help = "the single field takes a number typed right to left",
           .manual = "The single field takes a number typed right to left against the mask's "
                     "decimal point.",
           .section = Section::kOneField,
           .set = Raise<&S::number>,
           .in_a_form = "use --number-field in a form"},
    Option{.name = "--secret",
           .help = "the single field shows * for each character it holds",
           .manual = "The single field is secret: it shows `*` for each character it holds, and "
                     "its value is never drawn on the terminal.",
           .section = Section::kOneField,
           .set = Raise<&S::secret>,
           .in_a_form = "use --secret-field in a form"},

    Option{.name = "--name",
           .argument = "NAME",
           .help = "the single field's name, as --shell and --json print it",
           .manual = "The single field's name: the variable that `--shell` sets and the key of "
                     "`--json` (`REPLY` when not given), and the {NAME} of `--optional`.",
           .section = Section::kOneField,
           .set = Keep<&S::name>,
           .in_a_form = "a --field has its own NAME"},

    // A form.
    Option{.name = "--field",
           .argument = "NAME|LABEL|MASK[|PRESET]",
           .help = "a string field of a form",
           .manual = "A string field of a form, named {NAME}, with its label, its mask and an "
                     "optional preset.\n"
                     "Write `\\|` for a `|` in the label, the mask or the preset, and `\\\\` for "
                     "a backslash.",
           .section = Section::kForm,
           .set = AddMaskedField<StringRequest>,
           .repeatable = true,
           .field = true},
    Option{.name = "--number-field",
           .argument = "NAME|LABEL|MASK[|PRESET]",
           .help = "a numeric field of a form",
           .manual = "A numeric field of a form, as `--field` gives a string field.",
           .section = Section::kForm,
           .set = AddMaskedField<NumberRequest>,
           .repeatable = true,
           .field = true},
    Option{.name = "--secret-field",
           .argument = "NAME|LABEL|MASK[|PRESET]",
           .help = "a secret field of a form",
           .manual = "A secret string field of a form (see `--secret`).",
           .section = Section::kForm,
           .set = AddMaskedField<SecretRequest>,
           .repeatable = true,
           .field = true},
    Option{.name = "--choice-field",
           .argument = "NAME|LABEL|A,B,...[|PRESET]",
           .help = "a choice field of a form",
           .manual = "A choice field of a form (see `--choices`); its value is the choice made.",
           .section = Section::kForm,
           .set = AddChoiceField,
           .repeatable = true,
           .field = true},
    Option{.name = "--date-field",
           .argument = "NAME|LABEL|FORMAT[|PRESET]",
           .help = "a date field of a form (PRESET a date or today)",
           .manual = "A date field of a form (see `--date`); {PRESET} is a date in {FORMAT} or "
                     "`today`.",
           .section = Section::kForm,
           .set = AddMaskedField<DateRequest>,
           .repeatable = true,
           .field = true},
    Option{.name = "--multi-choice-field",
           .argument = "NAME|LABEL|A,B,...[|A,C]",
           .help = "a row of choices of a form, any number chosen",
           .manual = "A row of choices of a form of which any number may be chosen (see "
                     "`--multiple`), the last part naming those chosen at first.\n"
                     "`--shell` and the NAME=value lines join the chosen ones with `,` (a `,` "
                     "inside one written `\\,`); `--json` gives an array.",
           .section = Section::kForm,
           .set = AddMultiChoiceField,
           .repeatable = true,
           .field = true},
    Option{.name = "--toggle-field",
           .argument = "NAME|LABEL[|on]",
           .help = "a toggle of a form: prints 1 or 0",
           .manual = "A toggle of a form, shown as `[ ]` or `[x]`; Space, Left, Right or a "
                     "click flips it.\n"
                     "Its value is `1` when it is on, else `0`.",
           .section = Section::kForm,
           .set = AddToggleField,
           .repeatable = true,
           .field = true},
    Option{.name = "--text-field",
           .argument = "NAME|LABEL|ROWSxCOLUMNS[|PRESET]",
           .help = "a text area of a form",
           .manual = "A text area of a form (see `--text`), {ROWS} lines of {COLUMNS}; Ctrl-D, "
                     "Tab or Down on its last line go on to the next field.",
           .section = Section::kForm,
           .set = AddMaskedField<TextAreaRequest>,
           .repeatable = true,
           .field = true},
    Option{.name = "--form",
           .argument = "FILE",
           .help = "the form's fields and options from a JSON file (- for standard input)",
           .manual = "The form's fields and options from a JSON document (`-`: standard input, "
                     "the keys then coming from the terminal); see {FORM FILES}.\n"
                     "Options given on the command line too win over the document's.",
           .section = Section::kForm,
           .set = FormFileSetter},
    // Any field.
    Option{.name = "--validate",
           .argument = "[NAME=]RULE",
           .help = "a check on the field (NAME=RULE in a form)",
           .manual = "A check that the field must pass before Enter is taken (see {RULES}).\n"
                     "In a form write {NAME}`=`{RULE} to check the field named {NAME}.\n"
                     "It may be given several times; a field must then pass every one of its "
                     "checks.",
           .section = Section::kEachField,
           .set = Collect<&S::rules>,
           .repeatable = true},
    Option{.name = "--message",
           .argument = "[NAME=]TEXT",
           .help = "the message shown when the field fails its check",
           .manual = "The message shown when the field fails one of its checks, instead of the "
                     "check's own.\n"
                     "In a form write {NAME}`=`{TEXT} for the field named {NAME}.",
           .section = Section::kEachField,
           .set = Collect<&S::messages>,
           .repeatable = true},
    Option{.name = "--optional",
           .argument = "NAME",
           .help = "the field may stay blank; else it must pass its checks",
           .manual = "The field named {NAME} may stay blank; anything else must pass its checks "
                     "(`--optional NAME --validate NAME=date-mdy`: blank, or else a real date).\n"
                     "The single field is named `value`.",
           .section = Section::kEachField,
           .set = Collect<&S::optionals>,
           .repeatable = true},
    Option{.name = "--placeholder",
           .argument = "[NAME=]TEXT",
           .help = "shown in an empty field (NAME=TEXT in a form)",
           .manual = "Shown dim in the field while it is empty.\n"
                     "In a form write {NAME}`=`{TEXT} for the string field named {NAME}.",
           .section = Section::kEachField,
           .set = Collect<&S::placeholders>,
           .repeatable = true},
    Option{.name = "--hint",
           .argument = "[NAME=]TEXT",
           .help = "a help line while the field is edited (NAME=TEXT in a form)",
           .manual = "A line of help shown below the form while the field is edited, until a "
                     "check's message takes its place.\n"
                     "In a form write {NAME}`=`{TEXT}.",
           .section = Section::kEachField,
           .set = Collect<&S::hints>,
           .repeatable = true},
    Option{.name = "--history",
           .argument = "[NAME=]FILE",
           .help = "earlier answers from FILE: Ctrl-P and Ctrl-N (NAME=FILE in a form)",
           .manual = "Keeps the string field's submitted values in {FILE}, at most 500, and "
                     "offers them again: Ctrl-P shows the one before, Ctrl-N the one after (Up "
                     "and Down too for a single field), the text being edited kept as the "
                     "newest.\n"
                     "The file is created readable by its owner alone and written whole, so "
                     "that prompts answered at once leave whole lines; one that cannot be read "
                     "or written is warned of once on standard error and the prompt goes on "
                     "without it.\n"
                     "A secret field keeps no history.\n"
                     "In a form write {NAME}`=`{FILE}.",
           .section = Section::kEachField,
           .set = Collect<&S::histories>,
           .repeatable = true},
    Option{.name = "--suggest",
           .argument = "[NAME=]A,B,...",
           .help = "suggest these as the string field is typed (NAME=A,B in a form)",
           .manual = "As the string field is typed, the first of these that begins with the "
                     "typed text (letters compared without case) shows its rest dim after the "
                     "cursor; Right at the end of the typed text takes it.\n"
                     "Write `\\,` for a `,` inside one; in a form write {NAME}`=`{A,B,...}.",
           .section = Section::kEachField,
           .set = Collect<&S::suggestions>,
           .repeatable = true},
    Option{.name = "--suggest-file",
           .argument = "[NAME=]FILE",
           .help = "suggest the lines of FILE (NAME=FILE in a form)",
           .manual = "Suggestions as `--suggest` gives them, one a line of {FILE}.",
           .section = Section::kEachField,
           .set = Collect<&S::suggestion_files>,
           .repeatable = true},
    Option{.name = "--suggest-paths",
           .argument = "NAME",
           .help = "suggest names of files and directories (=NAME in a form)",
           .manual = "The string field suggests the names of files and directories as it is "
                     "typed: the text up to its last `/` names the directory (`~` for the home "
                     "directory), a directory's name ends in `/`.\n"
                     "In a form write `--suggest-paths=`{NAME} for the field named {NAME}; the "
                     "single field takes it without one.",
           .section = Section::kEachField,
           .set = Collect<&S::path_suggestions>,
           .repeatable = true,
           .value_optional = true},
    Option{.name = "--upper",
           .help = "typed letters become capitals",
           .manual = "Letters typed into string fields become capitals.",
           .section = Section::kEachField,
           .set = Choose<&S::letter_case, LetterCase::Upper>,
           .group = "case"},
    Option{.name = "--lower",
           .help = "typed letters become small letters",
           .manual = "Letters typed into string fields become small letters.",
           .section = Section::kEachField,
           .set = Choose<&S::letter_case, LetterCase::Lower>,
           .group = "case"},

    // The whole prompt.
    Option{.name = "--shell",
           .help = "print NAME='value' lines for eval (one field: REPLY)",
           .manual = "Prints {NAME}`='value'` lines, quoted for the shell's `eval`: every "
                     "character of a value stands for itself.\n"
                     "The single field is `REPLY`, as `read` names it, unless `--name` names it.\n"
                     "On anything but a submit, Ctrl-C included, it prints `false`, so that "
                     "`eval \"$(maskfield-prompt --shell ...)\"` fails.",
           .section = Section::kAny,
           .set = Choose<&S::output, OutputFormat::kShell>,
           .group = "output"},
    Option{.name = "--json",
           .help = "print one JSON object (one field: REPLY)",
           .manual = "Prints one JSON object, `{\"NAME\":\"value\",...}`, and a newline; a "
                     "numeric field's value is a JSON number (null when blank), a toggle's `true` "
                     "or `false`.\n"
                     "The single field is `REPLY` unless `--name` names it.",
           .section = Section::kAny,
           .set = Choose<&S::output, OutputFormat::kJson>,
           .group = "output"},

    Option{.name = "--decimal-point",
           .argument = "CHAR",
           .help = "the decimal point character of numeric fields",
           .manual = "The decimal point character of the numeric fields, such as `,`: any "
                     "character of one column but a digit or `-`.\n"
                     "A mask may use it as its point (`99999,99`), and typing it (or `.` when it "
                     "is `,`) takes the digits typed so far as the integer and goes on to the "
                     "decimals.",
           .section = Section::kAny,
           .set = Keep<&S::decimal_point>},
    Option{.name = "--group-separator",
           .argument = "CHAR",
           .help = "the separator between groups of three digits",
           .manual = "Shown between groups of three integer digits of a numeric field, only "
                     "between digits that are there (`1.234,56`), such as `'` or U+202F.\n"
                     "A mask may hold it to mark its groups (`99,999.99`).",
           .section = Section::kAny,
           .set = Keep<&S::group_separator>},
    Option{.name = "--locale-numbers",
           .help = "the point and groups of the locale's LC_NUMERIC",
           .manual = "The decimal point and group separator of the locale (`LC_NUMERIC`); "
                     "`--decimal-point` and `--group-separator` override them.",
           .section = Section::kAny,
           .set = Raise<&S::locale_numbers>},
    Option{.name = "--timeout",
           .argument = "SECONDS",
           .help = "give up after this long without an answer (exit 124)",
           .manual = "Gives up when no answer has come within {SECONDS} (fractions allowed), "
                     "with status 124 (see `--on-timeout`).\n"
                     "During the last ten seconds the seconds left show at the right end of the "
                     "message line (a row below the fields when there are no messages).",
           .section = Section::kAny,
           .set = Keep<&S::timeout>},
    Option{.name = "--countdown",
           .help = "with --timeout: show the seconds left all along",
           .manual = "With `--timeout`, the seconds left show all along, not only during the "
                     "last ten.",
           .section = Section::kAny,
           .set = Raise<&S::countdown>},
    Option{.name = "--on-timeout",
           .argument = "cancel|submit",
           .help = "what the time limit does: give up (124) or submit what stands",
           .manual = "What happens when the `--timeout` is up: `cancel` (the default) exits with "
                     "status 124; `submit` submits what the fields hold, as Enter would, when "
                     "every check passes it (status 0, the output as for a submit), and "
                     "otherwise exits with 124.",
           .section = Section::kAny,
           .set = Keep<&S::on_timeout>},
    Option{.name = "--date-output",
           .argument = "FORMAT",
           .help = "write dates in this layout (dd.mm.yyyy), not as 2027-01-02",
           .manual = "Dates are written in {FORMAT} (as `--date` reads it) rather than in ISO "
                     "8601, `2027-01-02`.",
           .section = Section::kAny,
           .set = Keep<&S::date_output>},
    Option{.name = "--plain",
           .help = "plain questions, a line each: no drawing, for screen readers and pipes",
           .manual = "Plain questions and answers, for a screen reader and for answers piped in "
                     "(see {PLAIN MODE}).",
           .section = Section::kAny,
           .set = Raise<&S::plain>},
    Option{.name = "--colours",
           .argument = "SPEC",
           .help = "the colours: ROLE=FG/BG+ATTRIBUTE,... (label, field, done, message)",
           .manual =
               "The prompt's colours: {ROLE}`=`{LOOK} items separated by commas.\n"
               "{ROLE} is `label`, `field` (the field being edited), `done` (the other fields) "
               "or `message`; {LOOK} is a foreground colour, then `/` and a background colour, "
               "then `+reverse` or `+underline`, each part optional.\n"
               "A colour is a PC colour number 0 to 15, its name (`black`, `blue`, `green`, "
               "`cyan`, `red`, `magenta`, `yellow`, `white`, and `bright-black` to "
               "`bright-white` for 8 to 15) or `default`, the terminal's own.\n"
               "By default the prompt uses the terminal's own colours, the field being edited in "
               "reverse video and the others underlined: `label=default`, "
               "`field=default/default+reverse`, `done=default/default+underline`.",
           .section = Section::kAny,
           .set = Keep<&S::colours>},

    // Answered alone.
    Option{.name = "--help",
           .help = "show the usage and exit",
           .manual = "Prints the usage and a summary of the options, masks, rules and keys, and "
                     "exits.",
           .section = Section::kAlone,
           .set = Choose<&S::answer, Answer::kHelp>,
           .short_name = "-h"},
    Option{.name = "--version",
           .help = "show the version and exit",
           .manual = "Prints the program's name and version, and exits.",
           .section = Section::kAlone,
           .set = Choose<&S::answer, Answer::kVersion>},
};

}  // namespace

// The table is in the unnamed namespace, so other source files get at it only through this
// function and `FindOption`. The span owns nothing, but the rows have static storage, so it may be
// kept for as long as the program runs. Its elements are const, and their order is the order of
// the rows above: a caller that walks it meets the sections as unbroken runs, from the single
// field's options to those answered alone. Moving a row therefore changes what such a caller sees,
// while `FindOption` depends on the order only if two rows share a name.
std::span<const Option> Options() {
  // The array converts to a view of itself and no row is copied, so an address taken through the
  // span is the same as the one `FindOption` returns for that row. The length comes from the
  // array's type, which is deduced from the rows, so a new row needs no count changed here.
  return kOptions;
}

// Takes the option's name alone, dashes included, and compares it whole and with case: `--date`
// gives its own row and not that of `--date-field` or `--date-output`, while `--dat`, `--Date` and
// `date` give null. A name still joined to its value, as in `--suggest-paths=NAME`, matches no row
// either, so the part from the `=` on has to be cut off before the call. The pointer leads into
// the constant table: the caller doesn't own it, may keep it, and must test it for null before
// use. The text behind `name` is only read during the call.
const Option* FindOption(std::string_view name) {
  // Goes through the rows from the top and stops at the first match, so if two rows had the same
  // name, or one's short name were another's name, the later one could not be reached by it. The
  // compiler doesn't check for that, so a new row needs a name and a short name that no other row
  // uses. A scan asks nothing of the order, which leaves the rows free to be arranged for the
  // help; a binary search would need them sorted by name.
  const auto found = std::find_if(kOptions.begin(), kOptions.end(), [&](const Option& option) {
    // A row matches by either of its names, so `-h` and `--help` give the same row and the same
    // pointer. The test for an empty `short_name` is needed because a row without one holds an
    // empty text there, which would equal an empty `name`: a search for "" would then stop at the
    // first row and return `--mask`. With the test, "" fails on both sides of the `||` in each
    // row, and the search ends with nothing found.
    return option.name == name || (!option.short_name.empty() && option.short_name == name);
  });
  // The end iterator points past the last row and must not be dereferenced, so it is turned into
  // null first. `&*` makes a plain pointer of the iterator, which a standard library may define as
  // a class of its own rather than as a pointer. What it points to is the row in the table, not a
  // copy, so it stays valid after `found` is gone.
  return found == kOptions.end() ? nullptr : &*found;
}

}  // namespace maskfield::prompt
