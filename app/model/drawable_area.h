#pragma once
// The area of a sketch as it is drawn: vertices added to its outline one by one,
// the last one taken back and put again, the outline closed, and its list of areas.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/model/area.h"
#include "app/model/exceptions.h"
#include "database/kvscreen.h"
#include "platform/win/types.h"

namespace vorn {

// Where a breakdown is drawn: a device context (none: the current drawing's) and
// the isotropic mapping set before drawing.
struct AreaView {
  HDC Dc = nullptr;
  std::int32_t WindowExtX = 0, WindowExtY = 0;
  std::int32_t ViewportExtX = 0, ViewportExtY = 0;
  std::int32_t ViewportOrgX = 0, ViewportOrgY = 0;
};

class EntityCounterparts;
class KnownAreaCodes;
class TDrawableAreaList;
class TSketchPage;

class TDrawableArea : public TArea {
 public:
  explicit TDrawableArea(const ProgramState& state);
  TDrawableArea(WithoutOutline, const NewAreaSettings& settings);
  ~TDrawableArea() override;

  // The area's copies, with the drawing values (not the redo list) and copies of the
  // name and size labels; Assign adds the labels to the current page's texts.
  void Assign(const TArea& source) override;
  void CopyFrom(const TArea& source) override;
  // The source's values, bound to the entities that hold, in the given lists, the
  // places the source's entities hold in the current page's entity list: the lists are
  // copies of the page's. An entity the page does not hold binds nothing.
  void CopyFromLists(const TDrawableArea& source, const list_hdr* fillEntities,
                     const list_hdr* entities);

  // The point is rounded to 1/10000; false when it could not be appended. Discards
  // the most recently removed vertex.
  bool AddVertex(const pnt_2d& point);
  void RemoveLastVertex();
  // False when no removed vertex is left.
  bool RestoreLastVertex();
  // The page holds the area: the size labels of its areas are measured again, and
  // whoever shows its areas hears of it, and of the labels when one changed.
  void CloseArea(TSketchPage& page);
  void CreateOutline();
  void SetShowBreakdown(bool on) { ShowBreakdown = on; }
  void SetSelectedPiece(std::int32_t number) { SelectedPiece = number; }
  // A code the table does not know is replaced by the table's ninth category, or
  // "GLA1", and flagged; the code it replaced is kept.
  void ValidateAreaType(KnownAreaCodes& codes);
  // The letters of the area's ListNumber: 1 a, 26 z, 27 ba.
  void PieceLabelPrefix(std::string& text) const;

  // The outline, the area's labels and the breakdown overlay, in CurrentDrawing.
  void Draw();
  // Fills the outline with GDI into the drawing's device context; sides bulging into
  // the area show white.
  void DrawFill(scrn_glb* drawing);
  void DrawBreakdownOverlay(const AreaView& view);
  // Every piece in the piece colour, the selected one last in the selected colour.
  void DrawBreakdown(const AreaView& view);
  // The one piece in the selected colour.
  void DrawPiece(const AreaView& view, const BreakdownRecord& piece);
  void DrawPieces(const AreaView& view);
  void DrawOutline(const AreaView& view);

  // The byte fields come first, together, ahead of the wide ones.
  std::uint8_t CodeReplaced = 0;
  std::uint8_t ShowBreakdown = 0;
  std::uint8_t HatchMode = 0;
  std::uint8_t ShowSiteBreakdown = 0;
  std::uint8_t AllPiecesSilver = 0;
  // The code the loader found and the table lacked, while CodeReplaced is set.
  std::string ReplacedCode;
  // The side labels of the area's outlines that are off the page, by the outline's
  // handle, in vertex order (null where a vertex had none), in no list: an undo or redo
  // that takes an outline away parks them, and one that brings it back gives them back.
  // Made with the first labels parked: most areas never park any, and a loaded sketch
  // holds thousands of areas.
  using SideLabelParking = std::map<std::uint32_t, std::vector<TStListNode*>>;
  std::unique_ptr<SideLabelParking> ParkedSideLabels;
  // What an area off the page, parked by an undo or a delete, comes back with: its place
  // in the page's list, the handles of its fill and aux entities and, after a delete, the
  // areas that subtracted from it, each known by its address and serial number, which
  // must both still hold. Its name and size labels wait out of the page's texts meanwhile.
  // None while the area is on the page.
  struct Subtracting {
    const TArea* Area;
    std::int32_t Serial;
  };
  struct Parking {
    std::size_t Place = 0;
    std::uint32_t FillHandle = 0;
    std::uint32_t AuxHandle = 0;
    std::vector<Subtracting> SubtractedBy;
  };
  std::unique_ptr<Parking> Parked;
  // Vertex entities taken off the outline, most recent at the tail; each point is
  // kept relative to the vertex before it, and its bulge is that of the side that led to
  // it.
  list_hdr* RedoList = nullptr;
  std::int32_t OutlinePenWidth = 0;
  std::int32_t SelectedPiece = 0;
  // The same for every area and never changed: kept once, not in each of a sketch's
  // thousands of areas.
  static constexpr COLORREF LabelOffColor = RGB(240, 240, 240);
  static constexpr COLORREF PieceColor = 0xC0C0C0;
  static constexpr COLORREF SelectedColor = 0x00FFFF;
  static constexpr std::int32_t RasterMode = 13;  // R2_COPYPEN
  COLORREF CurrentColor = PieceColor;
  std::int32_t PieceNumber = 0;

 private:
  friend class TDrawableAreaList;
  void bindToCopies(const TDrawableArea& source, const EntityCounterparts& fills,
                    const EntityCounterparts& entities);
  void drawPieceShape(HDC dc, const BreakdownRecord& piece);
  void drawSegment(HDC dc, const pnt_2d& start, const pnt_2d& end, double bulge, bool fill);
  const TDrawableArea* copyDrawing(const TArea& source);
  void discardRedoEntry(entity* vertex);
  void freeRedoList();
};

// Asks the user for one area of the list; none when cancelled.
using AreaChooser = std::function<TDrawableArea*(const TDrawableAreaList& list)>;

// Raised by the area list's selections, without a message.
class EAreaNotFound : public Exception {
 public:
  EAreaNotFound() : Exception("") {}
};
class ENoClosedAreasFound : public Exception {
 public:
  ENoClosedAreasFound() : Exception("") {}
};

// The areas of a page; the list owns them. Each change of a page's areas made through
// the list is announced to whoever shows them; a list of no page announces nothing. The
// areas it makes are made in the state it is given.
class TDrawableAreaList : public TStList {
 public:
  explicit TDrawableAreaList(const ProgramState& state, TSketchPage* page = nullptr);
  ~TDrawableAreaList() override;

  // The area being drawn or edited; none for a new list. Set it through SetCurrentArea,
  // which announces it: an area that stops being drawn shows as finished.
  TDrawableArea* CurrentArea = nullptr;
  TDrawableArea* GetCurrentArea() const { return CurrentArea; }
  void SetCurrentArea(TDrawableArea* area);
  TDrawableArea* CurrentAreaOf() const { return GetCurrentArea(); }

  // The area when the list holds one that is not being drawn; else the chooser's answer.
  TDrawableArea* SelectArea(const AreaChooser& chooser);
  // The list's only area, whatever it is; else the chooser's answer, which offers the
  // SITE areas alone.
  TDrawableArea* SelectSiteArea(const AreaChooser& chooser);
  // Removes the blocks of the data area whose names begin with "KVFILL" in any case.
  static void RemoveFillBlocks(data_area* area);
  void RelinkAfterLoad();
  void DropAreasWithoutOutline();
  void ClearAllCalculations();
  // Closed, or not the area being drawn.
  bool IsAreaFinished(TDrawableArea* area) const;

  // Copies of the source's areas without their entities, each keeping the position of
  // its source's outline in the current page's entity list; their name and size labels
  // join the current page's texts.
  void Assign(const TDrawableAreaList& source);
  // Copies of the source's areas with copies of their entities; throws without a list.
  void CloneFrom(const TDrawableAreaList* source);
  // Copies of the source's areas bound to the entities of the given copies of the
  // current page's lists; a null source only clears the list.
  void CloneWithLists(const TDrawableAreaList* source, const list_hdr* fillEntities,
                      const list_hdr* entities);

  bool AddArea(const std::string& name, const std::string& code, std::uint8_t sign,
               const std::string& subtractName, TDrawableArea* subtractTarget, double multiplier);
  // Frees the area with its entities and labels, taken from the list's own page whichever
  // page is current.
  void DeleteArea(TDrawableArea* area);
  // A made area, a pasted or imported one, joins the list at its end.
  void AppendArea(std::unique_ptr<TDrawableArea> area);
  void RenameArea(TDrawableArea& area, const std::string& name, const std::string& code,
                  std::uint8_t sign);
  // The area's outline gives way to the given one, which the area owns from now on.
  void ReplaceOutline(TDrawableArea& area, entity* outline);
  // Taking back the outline's last side, or its closing side when it is closed.
  void ReopenArea(TDrawableArea& area);
  // The outlines of the list's areas lost vertices: the closed ones are measured again.
  void MeasureReshapedAreas(const std::vector<TDrawableArea*>& areas);

  void DrawAll();
  // The areas whose breakdown is shown.
  void DrawBreakdownAreas();
  // The areas with a fill pattern but no fill entity, filled with GDI.
  void DrawFills(scrn_glb* drawing);
  // Every area's breakdown, shown for the call; each area's own display stays as it was.
  void DrawAllOverlays(const AreaView& view);

  std::vector<TDrawableArea*> Areas() const;
  // Visits the areas whose size label may show other than what `visit` writes to it, as
  // they would be written in the given way (`way`: the settings the text is made with). That
  // is every area with a size label when the labels were last written another way or a
  // text that shows an area's value has changed since, else each that joined the list or
  // whose size, multiplier, sign or size label changed since.
  void ForEachSizeLabelDue(const std::string& way,
                           const std::function<void(TDrawableArea&)>& visit);

 private:
  void announce() const;
  void memberLinked(TStListNode& node) override;
  void memberUnlinked(TStListNode& node) override;
  // True when any area was dropped.
  bool dropAreasWithoutOutline();

  const ProgramState& state_;
  TSketchPage* page_;
  // What the list knew of its areas when the count of changes of their links stood at
  // this value: that all had outlines but the one AddArea made then. Every area added asks
  // for a pass over all areas; where nothing changed since, the pass looks at no area but
  // that one.
  std::optional<std::uint64_t> outlinedAt_;
  TDrawableArea* outlinePending_ = nullptr;
  // Every area closed asks for a pass over the size labels: it writes those of the areas
  // due alone while the labels are written the same way and no text showing a value was
  // changed elsewhere since it last ran.
  SizeLabelsDue sizeLabelsDue_;
  std::optional<std::string> sizeLabelsWrittenAs_;
  std::uint64_t valueTextChangesSeen_ = 0;
};

TDrawableArea* FindPageAreaByCode(const TDrawableAreaList& list, const std::string& code);
// One look-up; a pass over a page's entities asks an AreaOutlineIndex instead.
TDrawableArea* FindAreaByOutline(const TDrawableAreaList& list, const entity* outline);
// The area whose name or size label holds the text.
TDrawableArea* FindAreaByLabel(const TDrawableAreaList& list, const void* text);

// The areas of a list by their outline, built once for a pass that looks up every
// polyline of a page, so that the pass stays linear in the page's size. Where two
// areas share an outline, the first in the list is found, as FindAreaByOutline finds it.
class AreaOutlineIndex {
 public:
  explicit AreaOutlineIndex(const TDrawableAreaList& list);
  TDrawableArea* Find(const entity* outline) const;

 private:
  std::unordered_map<const entity*, TDrawableArea*> areas_;
};
// The areas of the code, their SqFt added or, for subtracting areas, taken away.
double AreaTotalOfDefinition(const TDrawableAreaList& list, const std::string& code);

// Rewrites the size labels of the page's areas from their net size; true when one
// changed.
bool RefreshAreaValueLabels(TSketchPage& page);

}  // namespace vorn
