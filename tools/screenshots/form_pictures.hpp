#pragma once
// The README's picture of a form: the order form of the examples on a headless console, typed
// into until a check fails and its message shows.

#include <vector>

#include "demo_pictures.hpp"

namespace maskfield::pictures {

// Runs the order form over a fixed key script and returns the screen at the marked wait. Throws
// std::runtime_error when the run did not reach the mark.
std::vector<Picture> TakeFormPictures();

}  // namespace maskfield::pictures
