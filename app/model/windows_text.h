#pragma once
// A text of a sketch page drawn by the program with a Windows font at a world
// position, and the page's list of texts. While a text is placed or moved it shows
// as an XOR image built from two bitmaps, the text in its colour and in white.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "app/model/address_set.h"
#include "app/model/entity_extents.h"
#include "app/model/font.h"
#include "app/model/program_state.h"
#include "app/model/st_list.h"
#include "app/model/text_placement.h"
#include "kernel/kvanalytic.h"
#include "platform/stream/filer.h"

namespace vorn {

// A rendered bitmap with its own device context and the bitmap it replaced there.
struct XorImage {
  HDC Dc = nullptr;
  HBITMAP Bitmap = nullptr;
  HGDIOBJ PreviousBitmap = nullptr;
};

class TWindowsText {
 public:
  TWindowsText();
  virtual ~TWindowsText();
  TWindowsText(const TWindowsText&) = delete;
  TWindowsText& operator=(const TWindowsText&) = delete;

  // Text, colour, position, justification, angle, sizes, font and the pending flag.
  virtual void Assign(const TWindowsText& source);
  void Assign(const TFont& source);
  void AssignTo(TWindowsText& destination) const { destination.Assign(*this); }
  void AssignTo(TFont& destination) const;

  void SetText(const std::string& text);
  void SetColor(COLORREF color) { Color = color; }
  void SetPosition(const pnt_2d& position) { TextPosition = position; }
  // The font's escapement follows, in tenths of a degree.
  void SetRot_Ang(double angle);
  // The world length of so many pixels of CurrentDrawing.
  void SetHeight(double pixels);
  virtual void SetJustification(JustificationType value);
  void SetHandle(HFONT font);
  void Align(const pnt_2d& offset);
  // Mirrors the position inside the box; angles off the vertical half turn over.
  void Flip(const Extents& box, bool vertically);

  // The text record of a sketch file of the given version.
  virtual void LoadFromStream(vstream::Reader& reader, std::int32_t version);
  virtual void SaveToStream(vstream::Writer& writer) const;
  void ReadRecord(vstream::Reader& reader, std::int32_t version) {
    LoadFromStream(reader, version);
  }

  // Shows or hides the XOR image when one is pending, on a display or memory device.
  void XorDraw();
  void CreateXorBitmaps();
  void FreeXorBitmaps();
  // The text turned by Rot_Ang in the colour, into a bitmap and device context of the
  // image's own, in the text's font for the device of CurrentDrawing; nothing unless
  // that is a display or memory device context.
  void RenderBitmap(XorImage& image, COLORREF colour);
  static void FreeBitmap(XorImage& image);

  std::string Text;
  COLORREF Color = 0;
  pnt_2d TextPosition{};
  JustificationType Justification = jtTopLeft;
  double Rot_Ang = 0;
  std::uint8_t TextKind = 0;
  XorImage ColoredImage;
  XorImage WhiteImage;
  std::uint8_t BitmapOption = 0;
  double Height = 0;
  double Width = 0;
  LOGFONTA TextLogFont{};
  std::uint8_t XorImagePending = 1;
  // Set on a text once it shows an area's value: from then on each change of its text is
  // counted, since the pass over a page's size labels rewrites only the labels it knows
  // may show other than their area's value.
  bool ShowsAreaValue = false;

 protected:
  // The font of the text for the device of CurrentDrawing, when that is a display or
  // memory device context.
  LOGFONTA screenFont() const;
  // Both images, with the screen font made once and selected into the screen context.
  void createXorBitmaps(HDC dc, HFONT font);
  // Each of the two alone, in the same font.
  void createWhiteBitmap(HDC dc, HFONT font);
  void createColoredBitmap(HDC dc, HFONT font);

 private:
  void renderBitmap(HDC dc, HFONT font, XorImage& image, COLORREF colour);
  void countValueTextChange(const std::string& text) const;
};

// The count of changes so far of the texts that show an area's value.
std::uint64_t AreaValueTextChanges();

// Whether the device context is a display or a memory device context.
bool IsScreenDc(HDC dc);

// The page's texts; the list owns them. It keeps the links of the page's side labels
// too: for a vertex entity, the node whose dimension label names the side ending at
// the vertex. A linked node may be out of the list while its vertex is off the page
// (removed and waiting to be redone, or in an outline copied outside every list).
class TTextList : public TMyStList {
 public:
  TTextList();
  // The list's disposer: a text goes with its node.
  static void DisposeText(void* text);

  // The node linked to the vertex, or none.
  TStListNode* VertexLabel(const entity* vertex) const;
  // Whether any vertex is linked to a node.
  bool HasVertexLabels() const { return !vertexLabels_.empty(); }
  // A null node cuts the vertex's link.
  void SetVertexLabel(const entity* vertex, TStListNode* node);
  // Whether some vertex is linked to a node that the given nodes leave out.
  bool LinksNodeOutside(const AddressSet& nodes) const;

 private:
  std::unordered_map<const entity*, TStListNode*> vertexLabels_;
};

void AlignTextList(TStList& list, const pnt_2d& offset);
void FlipTextList(TStList& list, const Extents& box, bool vertically);

}  // namespace vorn
