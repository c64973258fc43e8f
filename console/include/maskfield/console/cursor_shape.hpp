#pragma once
// The two shapes the text cursor takes: a line at the foot of the cell (scan lines 7 to 7, the
// overtype cursor and the console's shape at the start) and a block over the whole cell (scan
// lines 0 to 15, the insert cursor).

namespace maskfield {

enum class CursorShape { Line, Block };

}  // namespace maskfield
