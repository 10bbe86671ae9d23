#pragma once
// Sketch files of any version 1 to 26, laid out byte by byte from the format's
// tables without the program's own writer: the version header and the body,
// uncompressed. Every field that a version does not have is left out.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace old_sketch {

inline constexpr std::int16_t kPoint = 1;
inline constexpr std::int16_t kLine = 2;
inline constexpr std::int16_t kText = 7;
inline constexpr std::int16_t kPolyline = 13;
inline constexpr std::int16_t kInsert = 23;

struct Vertex {
  double x = 0, y = 0;
  double bulge = 0;
  // The text link as stored: before version 3 the text's position, from then on
  // its position plus 1; 0 for none.
  std::int16_t link = 0;
};

// An item of an engine list: a closed polyline through its vertices, a point, a
// line from (x, y) to (x2, y2), an insert of a block at (x, y), or a text at (x, y)
// with its alignment point at (x2, y2).
struct Item {
  std::int16_t type = kPolyline;
  std::vector<Vertex> vertices;
  double x = 0, y = 0, x2 = 0, y2 = 0;
  std::int32_t pointNumber = 0;
  std::string block;
  std::int16_t color = 0;
  std::string layer = "0";
  // The extrusion's z, from version 24 on; its x and y are 0.
  double extrusionZ = 1;
  // A text's content, and from version 25 on its generation flags and justification.
  std::string text;
  std::int32_t generation = 0, hjust = 0, vjust = 0;
  // From version 26 on: the elevation, the z of every point the record has, an insert's
  // columns and rows with their spacings.
  double elevation = 0, z = 0;
  std::int32_t columns = 1, rows = 1;
  double columnSpacing = 0, rowSpacing = 0;
};

struct Block {
  std::string name;
  char anchor = 5;
  std::vector<Item> items;
  // From version 25 on.
  char transparent = 0;
};

struct Text {
  std::string content;
  // From version 9 on: 1 a plain text, any other value a dimension label.
  std::uint8_t itemKind = 1;
  std::uint8_t dimensionKind = 0;
  // Height, width, escapement, orientation, weight.
  std::array<std::int16_t, 5> font = {-13, 0, 0, 0, 400};
  std::uint8_t italic = 0;
  std::string face = "Arial";
};

struct Area {
  std::string code = "GLA1";    // versions 7 on
  std::int16_t codeNumber = 1;  // versions up to 6
  std::string description = "Gross Living Area";
  std::string name = "First Floor";
  std::uint16_t fillPattern = 65535;
  std::int32_t fillColor = 0;
  std::string subtractFrom;
  std::int16_t subtractFromIndex = 0;
  std::int16_t outline = 0, fill = 0, aux = 0;
  std::int32_t nameLabel = 0, sizeLabel = 0;
  std::int32_t serial = 0;
  std::vector<Text> associations;
};

// A layer of a page's table, from version 24 on.
struct Layer {
  std::string name;
  std::int32_t flags = 0, color = 7;
  std::string lineType = "CONTINUOUS";
};

struct Page {
  std::vector<Area> areas;
  std::vector<Text> texts;
  std::vector<Item> blockEntries;
  double printScale = 96, width = 8, height = 6;
  // Text, dimension, icon and free-form filters.
  std::array<std::int32_t, 4> filters = {};
  // Version 1 keeps the engine lists of the last page after the page list.
  std::vector<Item> entities;
  std::vector<Block> blocks;
  std::vector<Layer> layers;
};

struct Sketch {
  // The header's FileVersion.
  std::uint8_t version = 26;
  // The version whose layout the body follows, when it is not the header's.
  std::uint8_t layout = 0;
  std::int32_t flags = 272;
  std::array<std::string, 12> subject;
  std::vector<std::string> comments, commentTable;
  std::int32_t formId = 0;
  std::uint8_t measurement = 5;
  std::uint8_t staticSketch = 0;
  std::int32_t nextAreaSerial = 0;
  std::vector<Page> pages;
};

// The header and body as a file of the sketch's version holds them.
std::vector<std::uint8_t> Bytes(const Sketch& sketch);

// A closed square polyline with its lower left corner at (x, y).
Item Square(double x, double y, double side = 10);

}  // namespace old_sketch
