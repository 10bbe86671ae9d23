#pragma once
// The engine entities of a sketch page written field by field into the sketch
// stream and read back into new entities of the current page's data area.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/model/exceptions.h"
#include "app/model/st_list.h"
#include "database/kvdata.h"
#include "database/kventity.h"
#include "database/kventtypes.h"
#include "database/kvtable.h"
#include "platform/stream/filer.h"

namespace vorn {

// A file refused for a reason the user is told: the loader shows it before the file is
// taken for invalid.
class ERefusedFile : public Exception {
 public:
  using Exception::Exception;
};

// Tells ReadEntity to take the entity type from the stream.
inline constexpr std::int32_t kTypeFromStream = 4095;

// A page's list holds at most 32,767 items; a sketch file holds the records of at most
// 32 such lists, entities, vertices, attributes and blocks alike, far more than any
// sketch drawn by hand, so that a file of a few megabytes cannot make gigabytes of them.
inline constexpr std::int32_t kMaximumRecords = 32 * 32767;

// The engine records of one sketch file, counted as they are read or before they are
// written; past kMaximumRecords the read or write fails, so no file is written that
// could not be read.
class RecordTally {
 public:
  explicit RecordTally(bool reading) : reading_(reading) {}
  void Add(std::int64_t records = 1);
  // Fails when as many records more would pass the limit: a list's count, read before its
  // items, says by how much a file passes it.
  void Expect(std::int64_t records) const;

 private:
  [[noreturn]] void refuse(std::int64_t records) const;
  bool reading_;
  std::int64_t records_ = 0;
};

// What the stream follows while a page's entities go: the kind and version of the
// file, its point number width and the page's texts by their written positions.
class EntityStreamRules {
 public:
  EntityStreamRules(std::int32_t fileType, std::int32_t fileVersion, bool longPointNumbers)
      : FileType(fileType), FileVersion(fileVersion), LongPointNumbers(longPointNumbers) {}

  void SetTexts(std::vector<TStListNode*> texts);
  // -1 for none or a text not among them.
  std::int32_t TextPosition(const TStListNode* text) const;
  // None outside the list.
  TStListNode* TextAt(std::int32_t position) const;
  // As TextAt, for a vertex's label: a damaged file may name one text from two vertices,
  // and each text is one vertex's at most, so the second link gets none.
  TStListNode* TakeText(std::int32_t position) const;
  // A new entity of the current drawing, as kv_create_default_entity makes it; null
  // without a drawing. A drawing's defaults stay as they are while its entities are
  // read: they are taken once for all the entities read under these rules.
  entity* NewEntity() const;

  std::int32_t FileType;
  std::int32_t FileVersion;
  // Points carry 32-bit numbers (the header's Flags bit 4), else 16-bit ones.
  bool LongPointNumbers;
  // The count of the records read, when the file has one.
  RecordTally* Tally = nullptr;

 private:
  std::vector<TStListNode*> texts_;
  std::unordered_map<const TStListNode*, std::int32_t> positions_;
  mutable std::vector<bool> taken_;
  // The record kv_create_default_entity made for the drawing last read into, its values
  // without its pointers, and the drawing and header it was made from.
  struct DrawingDefaults {
    DrawingDefaults(const data_area* drawing, const header* settings)
        : drawing(drawing), settings(settings) {}
    const data_area* drawing;
    const header* settings;
    entity record{};
  };
  mutable std::optional<DrawingDefaults> defaults_;
};

// The items a page's list writes, in order: neither type 0 nor on the UCS icon's layer.
std::vector<list_item*> WrittenItems(const list_hdr* list);

// The records a list or record writes, each entity and block with the vertices, attributes
// and entities it holds, and the version of kSketchVersions that makes the last change they
// use (an extrusion off the world's own plane, a text's generation flags or justification
// with its alignment point, a block's transparency, an elevation or a z that is not 0, an
// insert's columns and rows, a SPLINE, ATTRIB or ATTDEF, a list of more than 32,767 items);
// 0 when they use none of those versions 24 on make.
struct WrittenSummary {
  std::int64_t records = 0;
  std::int32_t version = 0;
  WrittenSummary& operator+=(const WrittenSummary& other);
};
// Of the record with the vertices or attributes it holds.
WrittenSummary WrittenRecords(const entity* record);

// The items a page's list writes, as WrittenItems gives them, and what they write, found in
// one walk.
struct WrittenList {
  std::vector<list_item*> items;
  WrittenSummary summary;
};
WrittenList WrittenListOf(const list_hdr* list);

// A page's list: no list marker, count and the items given (at most 32,767).
void WriteEntityItems(vstream::Writer& writer, const EntityStreamRules& rules,
                      const std::vector<list_item*>& items);
// A page's list as WrittenItems gives it; a missing list writes the no-list marker.
void WriteEntityList(vstream::Writer& writer, const EntityStreamRules& rules, const list_hdr* list);
// What a list holds: a drawing's block list only blocks, a polyline's vertex list only
// VERTEX entities, an insert's attribute list only ATTRIB and ATTDEF entities, every
// other list any entities.
enum class ListContent { Entities, Blocks, Vertices, Attributes };

// A list's item count as the file's version keeps it (16 or 32 bits).
std::int32_t ReadItemCount(vstream::Reader& reader, const EntityStreamRules& rules);

// Appends to the list (a new one when none is given) and returns it; the no-list
// marker returns the list given. An item the content does not take fails the read.
list_hdr* ReadEntityList(vstream::Reader& reader, const EntityStreamRules& rules, list_hdr* list,
                         ListContent content);

// From version 24 on an entity record keeps its extrusion's z after its x and y. From
// version 25 on a TEXT record ends with its generation flags, horizontal and vertical
// justification (int32 each) and alignment point x, y (2 doubles), and a block record
// keeps its transparency flag (a character) after its anchor code. From version 26 on
// (a double after a field unless said otherwise) an entity record keeps its elevation
// after the extrusion; LINE ends with the z of its start and end, CIRCLE and ARC with the
// centre's z, ELLIPSE with the major axis' z, TEXT with the z of its insertion and
// alignment points, VERTEX with its flags (int32); POLYLINE keeps its elevation's z before the
// vertex list; INSERT keeps, before the attribute list, its insertion point's z and its z scale,
// whether attributes follow, its columns and rows (int32 each) and their spacings. SPLINE keeps its
// flags, degree and the three counts (int32 each), its three tolerances, start and end tangents (x,
// y, z each), then its knots, weights, control points and fit points, each list an int32 count and
// its numbers or points (x, y, z). ATTRIB keeps its insertion point (x, y, z), height, value and
// tag (counted texts), flags and field length (int32), rotation, width factor, oblique angle, style
// (short name), generation flags and justification (int32) and alignment point (x, y,
// z); ATTDEF the same with its prompt (counted text) after the value. Every list's item
// count is an int32.
void WriteEntity(vstream::Writer& writer, const EntityStreamRules& rules, const entity* record);
entity* ReadEntity(vstream::Reader& reader, const EntityStreamRules& rules, std::int32_t type);
void WriteBlock(vstream::Writer& writer, const EntityStreamRules& rules, const block_ent* block);
block_ent* ReadBlock(vstream::Reader& reader, const EntityStreamRules& rules);

// A sketch file holds no figure that is not a finite number. Reading, a file that holds
// one is refused as damaged: such a figure would reach the summary, the printout and forms
// programs as "inf" or "nan", and an entity of one cannot be drawn. Writing, a sketch that
// holds one is refused, its holder named (`the area`, its name), before any of it is
// written, so that no save writes a file its own reader refuses.
void RequireFiniteOnReading(std::initializer_list<double> figures);
void RequireFiniteOnSaving(std::initializer_list<double> figures, const char* holder,
                           const std::string& name);

// A page's layer table, from version 24 on: a list of the layers KeptLayers gives, each its
// name (short name), flag word and colour (int32 each) and line type (short name).
void WriteLayerTable(vstream::Writer& writer, const data_area* area);
std::vector<layer_tbl> ReadLayerTable(vstream::Reader& reader);

}  // namespace vorn
