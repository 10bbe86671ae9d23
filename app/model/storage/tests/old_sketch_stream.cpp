// Sketch files of versions 1 to 26 laid out byte by byte, without the program's own writer.

#include "app/model/storage/tests/old_sketch_stream.h"

#include <bit>
#include <string_view>

namespace old_sketch {
namespace {

constexpr std::uint8_t kStringKind = 6;
constexpr std::uint8_t kListBegin = 1;
constexpr std::uint8_t kListEnd = 0;
// Has the same value as kListEnd but another role: it opens an engine list and a count follows,
// while lists between kListBegin and kListEnd carry no count.
constexpr std::uint8_t kListFollows = 0;
constexpr std::int16_t kVertex = 14;
constexpr std::int16_t kBlockItem = 9;
constexpr std::uint8_t kNamedLayer = 0;
constexpr std::uint8_t kByLayer = 255;
constexpr std::int32_t kProgramVersionFlag = 16;
constexpr std::int32_t kProductVersionsFlag = 256;

// Little-endian fields appended one by one.
class Fields {
 public:
  void u8(std::uint8_t value) { data.push_back(value); }
  void i16(std::int16_t value) { little(static_cast<std::uint16_t>(value), 2); }
  void u16(std::uint16_t value) { little(value, 2); }
  void i32(std::int32_t value) { little(static_cast<std::uint32_t>(value), 4); }
  void f64(double value) { little(std::bit_cast<std::uint64_t>(value), 8); }
  void doubles(std::initializer_list<double> values) {
    for (double value : values) f64(value);
  }
  void characters(std::string_view text) { data.insert(data.end(), text.begin(), text.end()); }
  // The text, zero filled to the width.
  void field(std::string_view text, std::size_t width) {
    characters(text);
    // The width must be no less than the text's length: the subtraction is unsigned and would wrap
    // to a huge count. "VRN4WIN" in a field of 10 gives 7 characters and 3 zeros.
    data.insert(data.end(), width - text.size(), 0);
  }
  // The length takes a single byte, so the text may have at most 255 characters.
  void shortName(std::string_view text) {
    u8(static_cast<std::uint8_t>(text.size()));
    characters(text);
  }
  void string(std::string_view text) {
    u8(kStringKind);
    shortName(text);
  }
  // Same bytes as a string of length one, but the value may be a small number: anchor 5 is stored
  // as 6, 1, 5.
  void character(char value) {
    u8(kStringKind);
    u8(1);
    u8(static_cast<std::uint8_t>(value));
  }

  std::vector<std::uint8_t> data;

 private:
  void little(std::uint64_t value, int size) {
    // Lowest byte first: 145785 is 0x23979, so as four bytes it becomes 79 39 02 00. A negative
    // value keeps its two's complement bytes, -2 in 16 bits being FE FF.
    for (int i = 0; i < size; ++i) data.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
};

// Walks the sketch once in file order and appends each field to out_; the version tests along the
// way decide which fields the body gets. It keeps only a reference to the sketch, which must
// outlive it, and Write() moves the bytes out, so each file needs a new Writer.
class Writer {
 public:
  explicit Writer(const Sketch& sketch)
      : sketch_(sketch), v_(sketch.layout ? sketch.layout : sketch.version) {}

  std::vector<std::uint8_t> Write() {
    header();
    for (const std::string& field : sketch_.subject) out_.string(field);
    stringList(sketch_.comments);
    stringList(sketch_.commentTable);
    if (v_ >= 6) out_.i32(sketch_.formId);
    if (v_ >= 18) out_.u8(sketch_.measurement);
    if (v_ >= 19) out_.u8(sketch_.staticSketch);
    if (v_ >= 23) out_.i32(sketch_.nextAreaSerial);
    out_.u8(kListBegin);
    for (const Page& page : sketch_.pages) this->page(page);
    out_.u8(kListEnd);
    // page() returns before the engine lists in layout 1, so they are written here, once, and from
    // the last page only; entities and blocks of earlier pages are left out.
    if (v_ == 1 && !sketch_.pages.empty()) engineLists(sketch_.pages.back());
    return std::move(out_.data);
  }

 private:
  void header() {
    out_.u8(7);
    out_.field("VRN4WIN", 10);
    out_.u8(64);
    out_.i32(sketch_.flags);
    out_.u8(1);
    // The header's own version, not v_: with version 1 and layout 2 the file says 1 while its body
    // follows layout 2.
    out_.u8(sketch_.version);
    stamp();
    out_.field("VRN4WIN", 10);
    stamp();
    out_.field("VRN4WIN", 10);
    // The default flags, 272, are 16 + 256, so both version blocks follow. The first takes 11
    // bytes: a length byte, 3 characters and 7 zeros. The same flag also widens the point numbers
    // in entity().
    if (sketch_.flags & kProgramVersionFlag) {
      out_.shortName("1.0");
      out_.field("", 10 - 3);
    }
    if (sketch_.flags & kProductVersionsFlag)
      for (int product = 0; product < 2; ++product) {
        out_.shortName("1.0.0");
        out_.field("", 20 - 5);
      }
  }

  // 1 March 1997, noon.
  void stamp() {
    out_.i32(145'785);
    out_.i32(43'200);
  }

  void stringList(const std::vector<std::string>& lines) {
    out_.u16(static_cast<std::uint16_t>(lines.size()));
    for (const std::string& line : lines) out_.string(line);
  }

  void page(const Page& page) {
    out_.u8(kListBegin);
    for (const Area& area : page.areas) {
      this->area(area);
      out_.u8(kListBegin);
      for (const Text& text : area.associations) textRecord(text);
      out_.u8(kListEnd);
    }
    out_.u8(kListEnd);
    out_.u8(kListBegin);
    for (const Text& text : page.texts) {
      // The kind byte comes before the record and the dimension kind after it, the latter for
      // labels only: a label of kinds 2 and 3 is stored as 2, the record, 3.
      if (v_ >= 9) out_.u8(text.itemKind);
      textRecord(text);
      if (v_ >= 9 && text.itemKind != 1) out_.u8(text.dimensionKind);
    }
    out_.u8(kListEnd);
    out_.u8(kListBegin);
    for (const Item& insert : page.blockEntries) {
      // Block entries have a 32-bit type, unlike the 16-bit one that list() writes before the same
      // entity() record.
      out_.i32(insert.type);
      entity(insert);
    }
    out_.u8(kListEnd);
    // In layout 1 a page ends here, with no print scale, filters or engine lists.
    if (v_ < 2) return;
    out_.doubles({page.printScale, page.width, page.height});
    if (v_ >= 14)
      for (int filter = 0; filter < 3; ++filter) out_.i32(page.filters[filter]);
    if (v_ >= 15) out_.i32(page.filters[3]);
    engineLists(page);
    if (v_ < 24) return;
    out_.u8(kListBegin);
    for (const Layer& layer : page.layers) {
      out_.shortName(layer.name);
      out_.i32(layer.flags);
      out_.i32(layer.color);
      out_.shortName(layer.lineType);
    }
    out_.u8(kListEnd);
  }

  void area(const Area& area) {
    if (v_ >= 8) {
      out_.string(area.code);
    } else if (v_ == 7) {
      out_.shortName(area.code);
      // Pads the code to five characters, so a longer one does not fit version 7: "GAR" is stored
      // as 3, the letters and two zeros.
      out_.field("", 5 - area.code.size());
    } else {
      out_.i16(area.codeNumber);
    }
    if (v_ >= 13) out_.string(area.description);
    out_.u8(1);
    out_.doubles({1, 100, 40, 8, 320});
    out_.u16(area.fillPattern);
    if (v_ >= 12) out_.i32(area.fillColor);
    out_.u8(0);
    out_.u8(1);
    out_.u8(0);
    out_.string(area.name);
    if (v_ >= 22) {
      out_.string(area.subtractFrom);
      out_.i16(area.subtractFromIndex);
    }
    // Outline, fill and aux are positions in the page's entities, counted from 0; the two labels
    // below are positions in its texts, so a name label of 1 means the second text.
    out_.i16(area.outline);
    if (v_ >= 3) out_.i16(area.fill);
    if (v_ >= 10) out_.i16(area.aux);
    if (v_ >= 16) {
      out_.i32(area.nameLabel);
      out_.i32(area.sizeLabel);
    }
    if (v_ >= 23) out_.i32(area.serial);
  }

  void textRecord(const Text& text) {
    out_.string(text.content);
    out_.i32(0x0000FF);
    out_.doubles({12.5, -4});
    for (std::int16_t value : text.font) {
      if (v_ >= 21)
        out_.i32(value);
      else
        out_.i16(value);
    }
    // Only italic varies among these eight bytes. The zeros are cast because a braced list in a
    // range for needs one element type.
    for (std::uint8_t value : {text.italic, std::uint8_t(0), std::uint8_t(0), std::uint8_t(0),
                               std::uint8_t(0), std::uint8_t(0), std::uint8_t(0), std::uint8_t(0)})
      out_.u8(value);
    out_.field(text.face, 32);
    out_.doubles({1.5, 0.75});
    out_.u8(4);
    out_.f64(30);
    if (v_ >= 4 && v_ <= 8) out_.u8(0xEE);
  }

  // 16-bit, from version 26 on 32-bit.
  void count(std::size_t items) {
    if (v_ >= 26)
      out_.i32(static_cast<std::int32_t>(items));
    else
      out_.i16(static_cast<std::int16_t>(items));
  }

  // A page's own list, or a list inside a record: marker, count, typed items.
  void list(const std::vector<Item>& items) {
    out_.u8(kListFollows);
    count(items.size());
    for (const Item& item : items) {
      out_.i16(item.type);
      entity(item);
    }
  }

  // Called by page() from layout 2 on and by Write() for layout 1. Blocks nest a full item list of
  // their own, so list() and entity() serve both levels.
  void engineLists(const Page& page) {
    list(page.entities);
    out_.u8(kListFollows);
    count(page.blocks.size());
    for (const Block& block : page.blocks) {
      out_.i16(kBlockItem);
      out_.shortName(block.name);
      if (v_ >= 5) out_.character(block.anchor);
      if (v_ >= 25) out_.character(block.transparent);
      layer("0");
      out_.doubles({0, 0});
      list(block.items);
    }
  }

  void layer(const std::string& name) {
    out_.u8(kNamedLayer);
    out_.shortName(name);
  }

  // Opens every entity and also every vertex of a polyline, which thus repeats the color, layer
  // and elevation of its parent.
  void common(const Item& item) {
    out_.doubles({0, 0, 10, 10, 0});
    out_.i16(item.color);
    out_.doubles({0, 0});
    if (v_ >= 24) out_.f64(item.extrusionZ);
    if (v_ >= 26) out_.f64(item.elevation);
    layer(item.layer);
    out_.u8(kByLayer);
  }

  void entity(const Item& item) {
    common(item);
    switch (item.type) {
      case kPoint:
        // Leaves the switch, not the method: an older point is still a whole record, made of the
        // common part and the closing 0.
        if (v_ < 17) break;
        out_.doubles({item.x, item.y, 0, 0});
        if (sketch_.flags & kProgramVersionFlag)
          out_.i32(item.pointNumber);
        else
          out_.i16(static_cast<std::int16_t>(item.pointNumber));
        break;
      case kLine:
        out_.doubles({item.x, item.y, item.x2, item.y2});
        if (v_ >= 26) out_.doubles({item.z, item.z});
        break;
      case kPolyline:
        out_.i16(1);
        out_.doubles({0, 0});
        if (v_ >= 26) out_.f64(item.z);
        out_.u8(kListFollows);
        count(item.vertices.size());
        for (const Vertex& vertex : item.vertices) {
          out_.i16(kVertex);
          common(item);
          out_.doubles({vertex.x, vertex.y, 5, 0, 0, vertex.bulge});
          if (v_ >= 26) out_.i32(0);
          // The link is the vertex record's last field, in the place where entity() ends other
          // records with 0.
          out_.i16(vertex.link);
        }
        break;
      case kText:
        out_.doubles({item.x, item.y, 2});
        // Drawing text has a 16-bit length and no kind byte, unlike the strings of the sketch's
        // own records.
        out_.u16(static_cast<std::uint16_t>(item.text.size()));
        out_.characters(item.text);
        out_.doubles({0, 1, 0});
        out_.shortName("STANDARD");
        if (v_ < 25) break;
        for (std::int32_t value : {item.generation, item.hjust, item.vjust}) out_.i32(value);
        out_.doubles({item.x2, item.y2});
        if (v_ >= 26) out_.doubles({item.z, item.z});
        break;
      case kInsert:
        out_.shortName(item.block);
        out_.doubles({item.x, item.y, 1, 1, 0});
        if (v_ >= 26) {
          out_.doubles({item.z, 1});
          out_.i32(0);
          out_.i32(item.columns);
          out_.i32(item.rows);
          out_.doubles({item.columnSpacing, item.rowSpacing});
        }
        // An insert ends with a list of its own, here empty: the marker and a count of 0, the
        // count as wide as the version has it.
        list({});
        break;
    }
    out_.i16(0);
  }

  const Sketch& sketch_;
  const int v_;
  Fields out_;
};

}  // namespace

std::vector<std::uint8_t> Bytes(const Sketch& sketch) { return Writer(sketch).Write(); }

Item Square(double x, double y, double side) {
  Item square;
  // Counterclockwise from the lower left, with no fifth vertex to repeat the first: Square(20, 0)
  // gives (20, 0), (30, 0), (30, 10), (20, 10). The type stays at Item's default, a polyline.
  square.vertices = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
  return square;
}

}  // namespace old_sketch
