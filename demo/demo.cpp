#include "demo/demo.hpp"

namespace maskfield {

// Placeholder until the demonstration exists: says so, waits for a key and ends.
void RunDemo(Console& console) {
  console.SetColours(15, 1);
  console.ClearScreen();
  console.WriteLine("maskfield: the demonstration is not built yet. Press any key.");
  console.WaitForKey();
  console.SetColours(7, 0);
  console.ClearScreen();
  console.EndProgram();
}

}  // namespace maskfield
