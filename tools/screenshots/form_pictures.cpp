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

}  // namespace maskfield::pictures
