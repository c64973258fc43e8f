#pragma once
// The pictures of the README, taken from a real run of the demonstration on a headless console:
// a fixed key script and a fixed date, so that every run gives the same screens.

#include <string>
#include <vector>

#include <maskfield/console/screen_model.hpp>

namespace maskfield::pictures {

struct Picture {
  std::string name;   // the file name without ".svg"
  std::string title;  // what the picture shows, in a few words
  ScreenModel screen;
};

// Runs the demonstration until its key script ends and returns the screens at the marked waits,
// in the order of the script. Throws std::runtime_error when the run did not reach every mark.
std::vector<Picture> TakeDemoPictures();

}  // namespace maskfield::pictures
