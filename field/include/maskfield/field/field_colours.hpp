#pragma once
// The colours of a field while it is edited: the only state the editors share with their caller.

#include <cstdint>

namespace maskfield {

inline std::int16_t FieldFore = 1;
inline std::int16_t FieldBack = 15;

}  // namespace maskfield
