// Writes the README's pictures: maskfield_screenshots <directory> runs the demonstration on a
// headless console and writes one SVG file per picture into the directory.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "demo_pictures.hpp"
#include "svg.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: maskfield_screenshots <directory>\n";
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  try {
    std::filesystem::create_directories(directory);
    for (const auto& picture : maskfield::pictures::TakeDemoPictures()) {
      const std::filesystem::path file = directory / (picture.name + ".svg");
      std::ofstream out(file, std::ios::binary);
      out << maskfield::pictures::ScreenToSvg(picture.screen, picture.title);
      if (!out.flush()) {
        std::cerr << "maskfield_screenshots: cannot write " << file.string() << "\n";
        return 1;
      }
      std::cout << file.string() << "\n";
    }
  } catch (const std::exception& error) {
    std::cerr << "maskfield_screenshots: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
