// The architect's DXF plan the benchmarks open, draw and save: rooms on a grid, each a
// closed outline, a wall line, a door's arc, a column's circle and its name, each kind on
// a layer of its own; the names in one text style or alternating between two.

#pragma once

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

namespace vorn::bench {

constexpr double kRoomPitch = 10;
constexpr int kEntitiesPerRoom = 5;
// About the bytes one room takes in the file.
constexpr double kBytesPerRoom = 278;

// The styles of the names: every other room's name is in the second, when the plan has both.
enum class Styles { one, two };
constexpr const char* kNameStyles[] = {"NAMES", "NOTES"};
constexpr const char* kStyleFonts[] = {"romans.shx", "romand.shx"};

inline int roomsOf(int megabytes) { return static_cast<int>(megabytes * 1e6 / kBytesPerRoom); }
inline int columnsOf(int rooms) { return static_cast<int>(std::ceil(std::sqrt(rooms))); }

inline void writeRoom(std::FILE* file, int room, int columns, Styles styles) {
  const double x = (room % columns) * kRoomPitch, y = (room / columns) * kRoomPitch;
  std::fprintf(file, "0\nLWPOLYLINE\n8\nROOMS\n90\n4\n70\n1\n");
  for (const auto& [dx, dy] : {std::pair{0, 0}, {8, 0}, {8, 6}, {0, 6}})
    std::fprintf(file, "10\n%g\n20\n%g\n", x + dx, y + dy);
  std::fprintf(file, "0\nLINE\n8\nWALLS\n10\n%g\n20\n%g\n11\n%g\n21\n%g\n", x + 5, y, x + 5, y + 4);
  std::fprintf(file, "0\nARC\n8\nDOORS\n10\n%g\n20\n%g\n40\n0.9\n50\n0\n51\n90\n", x + 5, y + 4);
  std::fprintf(file, "0\nCIRCLE\n8\nCOLUMNS\n10\n%g\n20\n%g\n40\n0.2\n", x + 7.5, y + 5.5);
  std::fprintf(file, "0\nTEXT\n8\nNAMES\n10\n%g\n20\n%g\n40\n0.6\n1\nRoom %d\n", x + 1, y + 2,
               room);
  if (styles == Styles::two) std::fprintf(file, "7\n%s\n", kNameStyles[room % 2]);
}

// The plan's layers, each on and in a colour of its own, and the names' two styles when
// it has both.
inline void writeTables(std::FILE* file, Styles styles) {
  static constexpr const char* kLayers[] = {"ROOMS", "WALLS", "DOORS", "COLUMNS", "NAMES"};
  std::fprintf(file, "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n%zu\n", std::size(kLayers));
  int colour = 1;
  for (const char* layer : kLayers)
    std::fprintf(file, "0\nLAYER\n2\n%s\n70\n0\n62\n%d\n6\nCONTINUOUS\n", layer, colour++);
  std::fprintf(file, "0\nENDTAB\n");
  if (styles == Styles::two) {
    std::fprintf(file, "0\nTABLE\n2\nSTYLE\n70\n%zu\n", std::size(kNameStyles));
    for (std::size_t k = 0; k < std::size(kNameStyles); ++k)
      std::fprintf(file, "0\nSTYLE\n2\n%s\n70\n0\n40\n0\n41\n1\n3\n%s\n", kNameStyles[k],
                   kStyleFonts[k]);
    std::fprintf(file, "0\nENDTAB\n");
  }
  std::fprintf(file, "0\nENDSEC\n");
}

// Writes the plan of about `megabytes` to `path`; false when it could not be written.
inline bool writePlanFile(const std::string& path, int megabytes, Styles styles) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  const int rooms = roomsOf(megabytes), columns = columnsOf(rooms);
  writeTables(file, styles);
  std::fprintf(file, "0\nSECTION\n2\nENTITIES\n");
  for (int room = 0; room < rooms; ++room) writeRoom(file, room, columns, styles);
  std::fprintf(file, "0\nENDSEC\n0\nEOF\n");
  return std::fclose(file) == 0;
}

}  // namespace vorn::bench
