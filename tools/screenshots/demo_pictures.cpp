#include "demo_pictures.hpp"

#include <stdexcept>
#include <string_view>
#include <utility>

#include <maskfield/console/console.hpp>
#include <maskfield/console/errors.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/demo/demo.hpp>
#include "capture_backend.hpp"

namespace maskfield::pictures {
namespace {

constexpr std::string_view kDate = "12-22-2026";

struct Mark {
  const char* name;
  const char* title;
};

constexpr Mark kTitle{"title", "maskfield: the title frame and the first demonstration"};
constexpr Mark kNumericField{"numeric-field",
                             "maskfield: VARLONUM editing 49.95 under the mask 99999.99"};
constexpr Mark kStringField{"string-field",
                            "maskfield: VARLOSTR editing a phone number under (999) 999-9999"};
constexpr Mark kStringResult{"string-result",
                             "maskfield: what VARLOSTR returned for the phone number"};

// Enter ends a demonstration's edit; the next key leaves its "Anykey to Continue" wait.
void NextDemonstration(CaptureBackend& backend) {
  backend.Push({key::Enter, " "});
}

// The demonstrations in the order the program shows them (its preset sequence), with marks where
// the pictures are taken.
void WriteScript(CaptureBackend& backend) {
  backend.Capture(kTitle.name);
  NextDemonstration(backend);  // (999)-(99)-(9999) SS number
  NextDemonstration(backend);  // before:>999<:after
  NextDemonstration(backend);  // 9999999
  // 99999.99: a first digit replaces the preset, and every digit enters at the right.
  backend.Type("4995");
  backend.Capture(kNumericField.name);
  NextDemonstration(backend);
  NextDemonstration(backend);  // 99999.999
  NextDemonstration(backend);  // " 999-9999  seven digit phone"
  // (999) 999-9999: a first typed key clears the field; the cursor steps over the literals.
  backend.Type("415555");
  backend.Capture(kStringField.name);
  backend.Type("0123");
  backend.Push(key::Enter);
  backend.Capture(kStringResult.name);
}

}  // namespace

std::vector<Picture> TakeDemoPictures() {
  CaptureBackend backend{std::string(kDate)};
  WriteScript(backend);
  Console console(backend);
  try {
    RunDemo(console);
  } catch (const ScriptExhausted&) {
    // The script's end is the end of the run.
  } catch (const ProgramEnd&) {
    throw std::runtime_error("the demonstration ended before the key script did");
  }

  const std::vector<std::string> missed = backend.Missed();
  if (!missed.empty()) {
    std::string names;
    for (const std::string& name : missed) names += " " + name;
    throw std::runtime_error("the demonstration never waited at:" + names);
  }
  std::vector<Picture> pictures;
  for (const Mark& mark : {kTitle, kNumericField, kStringField, kStringResult}) {
    pictures.push_back({mark.name, mark.title, backend.captures().at(mark.name)});
  }
  return pictures;
}

}  // namespace maskfield::pictures
