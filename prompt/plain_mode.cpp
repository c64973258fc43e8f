#include <maskfield/prompt/plain_mode.hpp>

#include <algorithm>
#include <optional>

#include <maskfield/console/key.hpp>
#include <maskfield/console/letters.hpp>
#include <maskfield/field/choice_field.hpp>
#include <maskfield/prompt/prompt_form.hpp>

namespace maskfield::prompt {

namespace {

using End = PlainOutcome::End;

constexpr char32_t kCtrlD = 4;

// A text area's answer: lines up to an empty one (or the end of the input), joined by newlines;
// an empty first line keeps what the field holds.
PlainConversation::Answer ReadLines(PlainConversation& conversation) {
  PlainConversation::Answer lines = conversation.ReadAnswer(false);
  if (lines.status != PlainConversation::Status::kLine || lines.line.empty()) return lines;
  for (;;) {
    const PlainConversation::Answer next = conversation.ReadAnswer(false);
    if (next.status == PlainConversation::Status::kTimedOut ||
        next.status == PlainConversation::Status::kSignal) {
      return next;
    }
    if (next.status == PlainConversation::Status::kEnd || next.line.empty()) return lines;
    lines.line += "\n" + next.line;
  }
}

// `text` on one line: its newlines shown as " / ".
std::string OnOneLine(std::string_view text) {
  std::string line;
  for (const char c : text) {
    if (c == '\n') {
      line += " / ";
    } else {
      line += c;
    }
  }
  return line;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return lower;
}

// What the field holds as the user sees it: a toggle as y or n, a secret as its stand-ins.
std::string Shown(const FieldRequest& request, const Field& field) {
  if (request.toggle) return field.Text() == kToggleChoices[1] ? "y" : "n";
  if (request.kind == FieldKind::Choice || request.kind == FieldKind::MultiChoice ||
      request.kind == FieldKind::Text || field.Text().empty()) {
    return field.Text();
  }
  std::string text = field.View().text;
  return std::string(Trimmed(text));
}

// The index of the choice an answer names: its number from 1, its text (in either case for ASCII
// letters), or for a toggle y, yes, n or no. Nothing when it names none.
std::optional<std::size_t> ChoiceAnswer(const FieldRequest& field, std::string_view answer) {
  const std::string lower = AsciiLower(answer);
  if (field.toggle) {
    if (lower == "y" || lower == "yes") return 1;
    if (lower == "n" || lower == "no") return 0;
    return std::nullopt;
  }
  if (!lower.empty() && lower.size() <= 4 &&
      std::all_of(lower.begin(), lower.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const std::size_t number = std::stoul(lower);
    if (number >= 1 && number <= field.choices.size()) return number - 1;
    return std::nullopt;
  }
  for (std::size_t i = 0; i < field.choices.size(); ++i) {
    if (field.choices[i] == answer || AsciiLower(field.choices[i]) == lower) return i;
  }
  return std::nullopt;
}

std::string ChoiceRefusal(const FieldRequest& field) {
  if (field.toggle) return "Answer y or n.";
  return "Answer with a number from 1 to " + std::to_string(field.choices.size()) + ".";
}

// A multiple choice's answer, "1,3" or the choices' own texts, as the list its field takes
// pasted: the choices' texts, commas in them written "\,". Nothing for a number out of range.
std::optional<std::string> ChosenList(const FieldRequest& field, std::string_view answer) {
  std::string list;
  std::string item;
  const auto add = [&]() -> bool {
    const std::string_view trimmed = Trimmed(item);
    std::string chosen(trimmed);
    if (!trimmed.empty() && trimmed.size() <= 4 &&
        std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      const std::size_t number = std::stoul(chosen);
      if (number < 1 || number > field.choices.size()) return false;
      chosen.clear();
      for (const char c : field.choices[number - 1]) {
        if (c == ',' || c == '\\') chosen += '\\';
        chosen += c;
      }
    }
    if (!chosen.empty()) list += (list.empty() ? "" : ",") + chosen;
    item.clear();
    return true;
  };
  for (std::size_t i = 0; i < answer.size(); ++i) {
    if (answer[i] == '\\' && i + 1 < answer.size()) {
      item += answer.substr(i, 2);
      ++i;
    } else if (answer[i] == ',') {
      if (!add()) return std::nullopt;
    } else {
      item += answer[i];
    }
  }
  if (!add()) return std::nullopt;
  return list;
}

// Lays `answer` into the form's current field, as a paste or by going to the choice it names,
// then goes on with Enter. The message of a refusal, "" when the form took it.
std::string Answer(Form& form, const FieldRequest& field, std::string_view answer) {
  if (Trimmed(answer).empty()) {
    // Nothing typed: the field keeps what it holds.
  } else if (field.kind == FieldKind::Choice) {
    const std::optional<std::size_t> choice = ChoiceAnswer(field, Trimmed(answer));
    if (!choice) return ChoiceRefusal(field);
    form.HandleKey(NamedKey::Home);
    for (std::size_t i = 0; i < *choice; ++i) form.HandleKey(NamedKey::Right);
  } else if (field.kind == FieldKind::MultiChoice) {
    const std::optional<std::string> list = ChosenList(field, answer);
    if (!list || form.HandleKey(Key::Paste(*list)).effect == KeyEffect::Refused) {
      return "Answer with numbers from 1 to " + std::to_string(field.choices.size()) +
             ", separated by commas.";
    }
  } else {
    form.HandleKey(NamedKey::CtrlE);  // an answer asked again replaces the one refused
    form.HandleKey(Key::Paste(answer));
  }
  // In a text area Enter starts a line; Ctrl-D goes on as Enter does elsewhere.
  const FormKeyOutcome outcome =
      form.HandleKey(field.kind == FieldKind::Text ? Key::Character(kCtrlD) : Key(NamedKey::Enter));
  if (outcome.effect == KeyEffect::Refused) {
    return form.message().empty() ? "The answer is not valid." : form.message();
  }
  return "";
}

}  // namespace

std::string PlainQuestion(const FieldRequest& field, std::string_view current) {
  std::string label(field.label);
  while (!label.empty() && (label.back() == ' ' || label.back() == ':')) label.pop_back();
  std::string takes;
  if (field.toggle) {
    takes = "y/n";
  } else if (field.kind == FieldKind::Text) {
    takes = "(lines, then an empty line)";
  } else if (field.kind == FieldKind::Choice || field.kind == FieldKind::MultiChoice) {
    for (std::size_t i = 0; i < field.choices.size(); ++i) {
      takes += (i == 0 ? "" : ", ") + std::to_string(i + 1) + " " + field.choices[i];
    }
    if (field.kind == FieldKind::MultiChoice) takes += " (numbers separated by commas)";
  } else {
    takes = field.mask;
    if (field.secret) takes += ", not shown";
  }
  std::string question = label.empty() ? takes : label + " " + takes;
  if (!current.empty()) question += " [" + OnOneLine(current) + "]";
  return question + ": ";
}

PlainOutcome RunPlain(const PromptRequest& request, PlainConversation& conversation,
                      bool interactive, Date today) {
  Form form = MakeForm(request, today);
  form.Start();
  // The preset is offered on a field's first question only: asked again, the field holds an
  // answer it refused.
  std::vector<bool> asked(request.fields.size());
  while (form.state() == FormState::Editing) {
    const std::size_t index = form.current();
    const FieldRequest& field = request.fields[index];
    if (interactive) {
      if (!field.hint.empty()) conversation.Write(field.hint + "\n");
      conversation.Write(PlainQuestion(field, asked[index] ? "" : Shown(field, form.field(index))));
      asked[index] = true;
    }
    const PlainConversation::Answer answer = field.kind == FieldKind::Text
                                                 ? ReadLines(conversation)
                                                 : conversation.ReadAnswer(field.secret);
    if (answer.status == PlainConversation::Status::kTimedOut) return {.end = End::kTimedOut};
    if (answer.status == PlainConversation::Status::kSignal) {
      if (interactive) conversation.Write("\n");
      return {.end = End::kSignal, .signal = answer.signal};
    }
    if (answer.status == PlainConversation::Status::kEnd) {
      if (interactive) conversation.Write("\n");
      return {.end = End::kCancelled};
    }
    const std::string refusal = Answer(form, field, answer.line);
    if (!refusal.empty()) {
      if (!interactive) {
        // A form's message names the field, for the script's log.
        const bool form = request.output != OutputFormat::kText;
        return {.end = End::kRefused, .message = form ? field.name + ": " + refusal : refusal};
      }
      conversation.Write(refusal + "\n");
      continue;
    }
    if (interactive) {
      const std::string taken = Shown(field, form.field(index));
      std::string echo = "  ";
      for (const char c : taken.empty() ? std::string("(empty)") : taken) {
        echo += c;
        if (c == '\n') echo += "  ";  // a text area's lines, each indented
      }
      conversation.Write(echo + "\n");
    }
  }
  return {.end = End::kSubmitted, .values = PromptValues(request, form)};
}

}  // namespace maskfield::prompt
