// Writes the README's pictures: maskfield_screenshots <directory> runs the demonstration and the
// example's order form on a headless console and writes one SVG file per picture into the
// directory.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "demo_pictures.hpp"
#include "form_pictures.hpp"
#include "svg.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: maskfield_screenshots <directory>\n";
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  try {
    std::filesystem::create_directories(directory);
    std::vector<maskfield::pictures::Picture> pictures = maskfield::pictures::TakeDemoPictures();
    for (auto& picture : maskfield::pictures::TakeFormPictures()) pictures.push_back(picture);
    pictures.push_back(maskfield::pictures::TakeScriptsFormPicture());
    for (const auto& picture : pictures) {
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
