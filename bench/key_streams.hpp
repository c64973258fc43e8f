#pragma once
// Long, reproducible key streams for the editor benchmarks: mostly keys that a field accepts,
// mixed with the editing and cursor keys, ending with Enter.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace maskfield::bench {

// `count` keys for the string editor, drawn with a fixed seed, the last one Enter.
std::vector<std::string> StringEditorKeys(std::size_t count, std::uint32_t seed = 2026);
// `count` keys for the numeric editor, drawn with a fixed seed, the last one Enter.
std::vector<std::string> NumericEditorKeys(std::size_t count, std::uint32_t seed = 2026);

}  // namespace maskfield::bench
