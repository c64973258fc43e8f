#include "form_pictures.hpp"

#include <stdexcept>

#include <maskfield/console/console.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/field/form.hpp>
#include "capture_backend.hpp"
#include "order_form.hpp"

namespace maskfield::pictures {

std::vector<Picture> TakeFormPictures() {
  constexpr const char* kName = "form-message";
  CaptureBackend backend;
  // Customer and phone filled in, then a date with no 14th month and no 34th day: the form keeps
  // the user in the date field and says why.
  backend.Type("Ann Lee");
  backend.Push(key::Enter);
  backend.Type("4155550123");
  backend.Push(key::Enter);
  backend.Type("143426");
  backend.Push(key::Enter);
  backend.Capture(kName);
  backend.Push(key::Esc);

  Console console(backend);
  order_form::DrawFrame(console);
  Form form = order_form::MakeForm();
  form.Run(console);
  if (!backend.Missed().empty())
    throw std::runtime_error("the order form never waited at its mark");
  return {{kName, "maskfield: a form keeps the user in a field whose value fails its check",
           backend.captures().at(kName)}};
}

Picture TakeScriptsFormPicture() {
  constexpr const char* kName = "form-scripts";
  CaptureBackend backend;
  // Through the preset fields to the name, where three wide characters are typed as a terminal
  // delivers them.
  backend.Push({key::Enter, key::Enter, key::Enter, "李", "小", "龍"});
  backend.Capture(kName);
  backend.Push(key::Esc);

  Console console(backend);
  console.SetColours(15, 1);
  console.ClearScreen();
  console.SetColours(14, 1);
  console.MoveCursor(4, 20);
  console.WriteUtf8("Registrace · Регистрация · 登録");
  Form form({.first_row = 7, .label_column = 20, .label_gap = 2});
  form.Add({.name = "composer",
            .label = "Composer",
            .field = std::make_unique<StringField>(std::string(20, '#'), "Antonín Dvořák")});
  form.Add({.name = "city",
            .label = "City",
            .field = std::make_unique<StringField>(std::string(20, '#'), "Санкт-Петербург")});
  form.Add({.name = "date",
            .label = "Date",
            .field = std::make_unique<StringField>("99.99.9999 г.", "24122026")});
  form.Add({.name = "name",
            .label = "名前 Name",
            .field = std::make_unique<StringField>(std::string(12, '#'), "")});
  form.Run(console);
  if (!backend.Missed().empty())
    throw std::runtime_error("the form of three scripts never waited at its mark");
  return {kName, "maskfield: a form in Latin, Cyrillic and CJK, with wide characters in a field",
          backend.captures().at(kName)};
}

}  // namespace maskfield::pictures
