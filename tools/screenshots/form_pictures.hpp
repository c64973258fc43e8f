#pragma once
// The README's pictures of forms: the order form of the examples on a headless console, typed
// into until a check fails and its message shows; and a form of three scripts, typed into in a
// field of wide characters.

#include <vector>

#include "demo_pictures.hpp"

namespace maskfield::pictures {

// Runs the order form over a fixed key script and returns the screen at the marked wait. Throws
// std::runtime_error when the run did not reach the mark.
std::vector<Picture> TakeFormPictures();
// The form of three scripts, waiting in its field of wide characters.
Picture TakeScriptsFormPicture();

}  // namespace maskfield::pictures
