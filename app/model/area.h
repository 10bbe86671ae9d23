#pragma once
// A measured region of a page: what the appraiser states about it (code, name,
// multiplier, sign, fill, breakdown method) and what is computed from its outline
// polyline by the area breakdown library (size, perimeter, orientation, pieces).
// Every operation on entities and labels works in the current page.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/model/address_set.h"
#include "app/model/breakdown_chain.h"
#include "app/model/drawable_text.h"
#include "app/model/size_label_input.h"
#include "app/model/st_list.h"
#include "app/model/watched_link.h"
#include "breakdown/areasplit.h"
#include "database/kventity.h"
#include "platform/stream/filer.h"

namespace vorn {

struct ProgramState;

// One piece of an area's breakdown, numbered from 1 in list order. A polygon
// piece's ring is the record's own copy.
struct BreakdownRecord {
  BreakdownRecord() = default;
  BreakdownRecord(const BreakdownRecord&) = delete;
  BreakdownRecord& operator=(const BreakdownRecord&) = delete;
  BreakdownRecord(BreakdownRecord&&) = default;
  BreakdownRecord& operator=(BreakdownRecord&&) = default;

  BreakdownPiece Piece{};
  std::int32_t Number = 0;
  std::vector<BreakdownVertex> PolygonVertices;
};

// A piece as the integration reports it: 26 bytes on the wire.
struct BreakdownSummary {
  std::int16_t Kind = 0;
  double FirstDimension = 0;
  double SecondDimension = 0;
  double Area = 0;
};

inline constexpr std::uint16_t kNoFill = 65535;
// An area's name is cut to this many characters wherever it is set.
inline constexpr std::size_t kAreaNameLength = 20;

// The settings a new area starts from. Read once, they serve every area of a page
// being read; ERangeError when "Calculation Type" or "Fill Color" does not fit.
struct NewAreaSettings {
  explicit NewAreaSettings(const ProgramState& state);
  const ProgramState& State;
  std::uint8_t CalcType;
  std::uint32_t FillColor;
  bool ShowSiteBreakdown;
};

// The size label's inputs are the members of the first bases, ahead of every field of
// the area's own.
class TArea : public MultiplierInput, public SizeInput, public SizeLabelLink, public SignInput {
 public:
  // The base makes no outline: a new area starts with an empty one, an area read from
  // a file takes its outline from the page's entities once the page is read.
  struct WithoutOutline {};
  TArea(WithoutOutline, const NewAreaSettings& settings);
  virtual ~TArea();
  TArea(const TArea&) = delete;
  TArea& operator=(const TArea&) = delete;

  // The source's stated and computed values and copies of its entities, the outline's
  // vertex labels copied with it. Assign adds the copies to the current page; CopyFrom
  // keeps them out of every list, and copies no entity while SnapshotOutlineIndex is -1.
  virtual void Assign(const TArea& source);
  virtual void CopyFrom(const TArea& source);

  bool GetClosed();
  // 0 or above 5 take the setting "Calculation Type".
  void SetCalcType(std::int32_t value);
  void SetFill(std::uint16_t pattern, std::uint32_t color, double scale);
  void RemoveFill();
  void DetachVertexLabels(entity* polyline);
  // The page goes whole with its drawing and texts: the area lets go of the entities
  // and the labels these hold, which go with them, rather than take each out.
  void LeaveToPage(const AddressSet& entities, const AddressSet& texts);
  // A figure of the area counted with its sign: negative when the area does not count
  // positive.
  double Signed(double figure) const { return PosNeg == 0 ? -figure : figure; }
  // The size with its sign, without the multiplier: what the code totals, the page's
  // data items and the workbook count.
  double SignedSqFt() const { return Signed(SqFt); }
  // The size with its sign and the area's multiplier: what its size label shows.
  double NetSize() const { return Signed(SqFt * Multiplier); }

  std::int32_t CalcSize();
  std::int32_t CalcBreakdown();
  void CalcPerimeter();
  static double ArcLength(const pnt_2d& start, const pnt_2d& end, double bulge);
  void ApplySubtractFrom();
  void ClearCalculations();
  void ClearBreakdownVertices() { BreakdownVertices.clear(); }
  void ClearBreakdownRecords();
  void ClearWallArea() { WallArea = 0; }
  // The outline's chain; empty when there is no polyline outline. Discards the kept
  // chain and pieces first.
  BreakdownChain BuildBreakdownVertices();

  double ClosureDistance();
  double ClosureErrorPercent();
  std::int32_t ClosureRatio();
  bool IsClosable();

  // An outline of two vertices: each side that bulges is a circular segment; the
  // status.
  std::int32_t CalcTwoSegmentArea();
  // The pieces, numbered in list order, replace the kept ones; SqFt is their sum.
  void StoreBreakdown(const BreakdownPiece* pieces);

  // The area record of a sketch file of the given version: the values and the stored
  // positions of the area's entities and labels, which the page reader resolves.
  void LoadFromReader(vstream::Reader& reader, std::int32_t version);
  // The current version's record, AreaDescription first set from the code table; the
  // stored positions are written as they stand, which the page writer refreshes.
  void StoreToWriter(vstream::Writer& writer);

  // Each piece as the value 3 and its summary; the number of bytes written.
  std::int32_t WriteBreakdownSummary(vstream::Writer& writer);
  std::vector<BreakdownSummary> BreakdownSummaryList();
  static void FreeBreakdownSummaryList(std::vector<BreakdownSummary>& list);

  // The area joins its list's set of areas due, and from now on joins it again at each
  // change of its size, multiplier, sign or size label.
  void WatchSizeLabelFor(SizeLabelsDue& due);
  // The area leaves the set, when it is the one it joins; it then joins none.
  void StopWatchingSizeLabelFor(const SizeLabelsDue& due);
  void MarkSizeLabelDue();

  // A sketch holds thousands of areas: the fields are so placed that they leave no gaps.
  // These fill the room that the sign, the last of the bases, leaves before the first
  // wide field; the others go by size, widest first.
  bool Closed = false;
  std::uint8_t CalcType = 0;
  std::uint8_t Line_S = 0;
  std::uint16_t FillPattern = kNoFill;
  std::uint16_t OutlineIndex = 0;
  // The state of the program the area is made in, from which its code table and settings
  // come.
  const ProgramState& State;
  std::string AreaType;
  std::string AreaDescription = "Gross Living Area";
  std::string AreaName = "First Floor";  // at most kAreaNameLength characters
  std::string SubtractFrom;
  double Perimeter = 0;
  double AvgWallHeight = 0;
  double WallArea = 0;
  TArea* SubtractFromPtr = nullptr;
  // The outline counts each change of its link: a page's area list reads from the count
  // whether its pass over every area for those without outline need look at each again.
  WatchedLink<entity> Outline;
  entity* AuxEntity = nullptr;
  entity* FillEntity = nullptr;
  TStListNode* NameLabel = nullptr;
  TDrawableAssociationList Associations;  // texts of the area, not owned
  BreakdownChain BreakdownVertices;
  std::vector<BreakdownRecord> BreakdownRecords;
  std::int32_t CalcStatus = 0;
  std::uint32_t FillColor = 0;
  std::int32_t NameLabelIndex = 0;
  std::int32_t SizeLabelIndex = 0;
  std::int32_t AreaSerial = 0;
  std::int32_t SnapshotOutlineIndex = 0;
  std::int32_t ListNumber = 0;
  std::int32_t Orientation = 1;
  std::int32_t BreakdownCount = 0;
  std::uint16_t AuxIndex = 0;
  std::uint16_t FillIndex = 0;
  std::int16_t SubtractFromIndex = 0;

 protected:
  // The values that every copy takes, neither entities nor labels nor positions.
  void copyValues(const TArea& source);
  // Frees the label of the current page; the caller lets go of its link.
  void dropLabel(TStListNode* node);
  // Removes the entities from the current page, or frees those in no list.
  void releaseEntities();

 private:
  // Frees the entities and replaces them by copies of the source's, out of every list.
  void copyEntities(const TArea& source);
  // Maps a status of the library; true when it is one of the four accepted ones.
  bool acceptStatus(std::int32_t status);
  void ensureBreakdown();

  friend class SizeLabelsDue;
  // The area's place in the set it joins while it is due there, else none.
  std::int32_t placeDue_ = -1;
  SizeLabelsDue* sizeLabelsDue_ = nullptr;
  // Removes the entity from the current page, or frees it when in no list; the caller
  // lets go of its link.
  void dropEntity(entity* record);
};

// Kind, the two dimensions and the area, field by field.
void WriteSummaryFields(vstream::Writer& writer, const BreakdownSummary& summary);

// The label's text goes with the current page's node that holds it, or alone when no
// node holds it; the label's own node is freed either way.
void FreeLabelNode(TStListNode* node);
// The vertex's length label leaves the page's texts and the vertex forgets it.
void DropVertexLabel(const entity* vertex);
// A copy of the label, of the same kind, in a node of its own and in no list.
TStListNode* CopyLabelNode(const TStListNode* node);
// An outline copied from the source keeps its vertex list's ring, and each of its
// vertices takes a copy of the label of the source's vertex at the same place, owned
// by the vertex's node.
void OwnOutlineCopy(const entity* source, entity* copy);

// Whether the entity is an item of the data area's entity list.
bool InEntityList(const data_area* area, const entity* record);

}  // namespace vorn
