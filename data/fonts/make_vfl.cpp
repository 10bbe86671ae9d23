// Writes the page-font file the program ships: one font for each page element, each
// small enough for the 0.13-inch rows of the page forms once scaled to 90 %.
//   make_vfl <output file>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/output/page_font_file.h"

namespace {

struct ElementFont {
  std::int16_t Id;
  LONG Points;
  LONG Weight;
  LONG Escapement;
};

constexpr ElementFont kFonts[] = {
    {1000, 8, FW_BOLD, 900},  // section labels run up the left margin
    {1001, 9, FW_BOLD, 0},    // form title
    {1002, 7, FW_BOLD, 0},    // field labels
    {1003, 8, FW_NORMAL, 0},  // table texts
    {1004, 8, FW_NORMAL, 0},  // summary texts
    {1005, 6, FW_NORMAL, 0},  // footer
    {1006, 8, FW_NORMAL, 0},  // field values
    {2000, 8, FW_NORMAL, 0},  // survey texts
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_vfl <output file>\n");
    return 2;
  }
  const std::filesystem::path output = argv[1];
  const std::filesystem::path partial = output.string() + ".partial";
  std::error_code ignored;
  std::filesystem::remove(partial, ignored);
  for (const ElementFont& element : kFonts) {
    LOGFONTA font{};
    font.lfHeight = element.Points;
    font.lfWeight = element.Weight;
    font.lfEscapement = font.lfOrientation = element.Escapement;
    std::strcpy(font.lfFaceName, "Arial");
    if (!vorn::WritePageFont(partial, element.Id, font, false)) {
      std::fprintf(stderr, "make_vfl: cannot write %s\n", partial.c_str());
      return 1;
    }
  }
  std::filesystem::rename(partial, output);
  return 0;
}
