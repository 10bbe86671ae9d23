#pragma once
// Texts drawn on the screen and on devices, the dimension labels of area sides that
// word themselves from their side, and the page's drawing lists.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/model/area_code_table.h"
#include "app/model/screen_text_image.h"
#include "app/model/windows_text.h"
#include "database/kvscreen.h"

namespace vorn {

struct SurveyTerms;

class TDrawableWindowsText : public TWindowsText {
 public:
  void SetJustification(JustificationType value) override;
  // Into CurrentDrawing, on a display or memory device only.
  virtual void DrawOnScreen();
  // Into the drawing's device (display, metafile or memory); justification is not applied.
  virtual void DrawOnDevice(scrn_glb* drawing, bool metafile);
  // Turns the position about the centre; the angle stays within (0, 360].
  virtual void Rotate(const pnt_2d& centre, double angle);
  // The text's box in pixels of CurrentDrawing, measured with its own font on the screen
  // context and turned with it: four corners and the anchor. False when the position
  // cannot be placed on the device.
  bool ScreenBox(HDC dc, std::array<POINT, 4>& corners, POINT& anchor) const;

 private:
  bool placeImage(HDC dc, const SIZE& extent, const POINT& point, POINT& topLeft,
                  POINT& size) const;
  // Invert the pixels under the text placed at the device point: by the kept picture, or
  // by its images rendered in the font and kept under the key.
  void invertKept(HDC dc, const POINT& point);
  void invertNew(HDC dc, const LOGFONTA& logFont, std::string key, const POINT& point);

  ScreenTextImage screenImage_;
};

class TWindowsDimension : public TDrawableWindowsText {
 public:
  TWindowsDimension();
  void Assign(const TWindowsText& source) override;
  void LoadFromStream(vstream::Reader& reader, std::int32_t version) override;
  void SaveToStream(vstream::Writer& writer) const override;

  // Words the label of the kind in the terms of its sketch.
  void SetKind(DimensionTypes kind, const SurveyTerms& terms);
  void SetOwner(list_item* node) { Owner = node; }
  // Words the label from its side in the terms of its sketch: the node before the owner
  // holds the side's start.
  void FormatDimension(const SurveyTerms& terms);

  DimensionTypes Kind = dtFeet;
  // The node of the outline's vertex list whose vertex ends the labelled side.
  list_item* Owner = nullptr;
};

// The suffix the user writes after a length of a sketch: "Convert Dimension Text" in a
// sketch measured in metres, "Dimension Suffix" in one in feet.
std::string LengthSuffix(const SurveyTerms& terms);

// The links of side labels that the current page's texts keep (TTextList::VertexLabel);
// without a current page no vertex has a label and none can be linked.
TStListNode* VertexLabelNode(const entity* vertex);
void SetVertexLabelNode(const entity* vertex, TStListNode* node);
// Cuts the link to a side label of every vertex entity of the list, those of the
// list's polylines too; the labels stay in the page's texts.
void ClearVertexLabels(const list_hdr* list);
// Moves every vertex's colour and side label one vertex along: forward each takes the
// values of the vertex before it, otherwise of the vertex after it.
void ShiftVertexAttributes(entity* polyline, bool forward);

class TDrawableTextList : public TTextList {
 public:
  void DrawAllOnScreen();
  // The first `textFilter` plain texts and `dimensionFilter` labels are hidden;
  // survey labels stay on screen.
  void DrawFilteredOnScreen(std::int32_t textFilter, std::int32_t dimensionFilter);
  void DrawAllOnDevice(scrn_glb* drawing, bool metafile);
  void DrawFilteredOnDevice(scrn_glb* drawing, bool metafile, std::int32_t textFilter,
                            std::int32_t dimensionFilter);
  void RotateAll(const pnt_2d& centre, double angle);
  // Copies of the source's plain texts; labels come back with their outlines.
  void Assign(const TDrawableTextList& source);
};

std::int32_t CountTexts(const TStList& list);
std::int32_t CountDimensions(const TStList& list);

// The labels of one area.
class TDrawableAssociationList : public TMyStList {
 public:
  void DrawAll();
};

// The page's inserted blocks, by their insert entities.
// One insert of a page's block list; it owns its engine entity.
class TBlockListEntry {
 public:
  // An insert entity without a block, made in the current data area.
  TBlockListEntry();
  ~TBlockListEntry();
  TBlockListEntry(const TBlockListEntry&) = delete;
  TBlockListEntry& operator=(const TBlockListEntry&) = delete;

  // Frees the entity held and holds the one given, as reading an entry does.
  void Replace(entity* insert);

  entity* Insert = nullptr;
};

class TDrawableBlockList {
 public:
  void DrawAll();
  std::vector<std::unique_ptr<TBlockListEntry>> Inserts;
};

}  // namespace vorn
