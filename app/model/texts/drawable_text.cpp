// Texts drawn on screen and on devices, side dimension labels that word themselves from their
// side, and the page's drawing lists.

#include "app/model/drawable_text.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "app/model/drawing_record.h"
#include "app/model/entity_drawing.h"
#include "app/model/exceptions.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/text_placement.h"
#include "database/kventity.h"
#include "database/kventtypes.h"
#include "app/model/rotated_text.h"
#include "kernel/kvmath.h"
#include "platform/win/cp1252.h"

namespace vorn {
namespace {

constexpr double kAngleTolerance = 1e-4;

bool isDeviceDc(HDC dc) {
  DWORD type = dc ? GetObjectType(dc) : 0;
  return type == OBJ_DC || type == OBJ_METADC || type == OBJ_MEMDC || type == OBJ_ENHMETADC;
}

// A font made and selected for one drawing, put back and deleted when it goes.
class SelectedFont {
 public:
  SelectedFont(HDC dc, const LOGFONTA& font)
      : dc_(dc), font_(CreateFontIndirectA(&font)), previous_(SelectObject(dc, font_)) {}
  ~SelectedFont() {
    SelectObject(dc_, previous_);
    DeleteObject(font_);
  }
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;
  HFONT font() const { return font_; }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ previous_;
};

bool devicePoint(scrn_glb* drawing, const pnt_2d& world, POINT& device) {
  try {
    ConvertFromPnt2D(drawing, world, device);
    return true;
  } catch (const ECoordOutOfRange&) {
    return false;
  }
}

// The rectangle a blit of that size covers from its top left corner.
RECT boxAt(const POINT& topLeft, const POINT& size) {
  const auto far = [](LONG from, LONG by) {
    return static_cast<LONG>(std::clamp<std::int64_t>(std::int64_t{from} + by,
                                                      std::numeric_limits<LONG>::min(),
                                                      std::numeric_limits<LONG>::max()));
  };
  return {topLeft.x, topLeft.y, far(topLeft.x, size.x), far(topLeft.y, size.y)};
}

// Everything the pixels of a text's screen picture depend on, written over the key,
// whose room every label of a repaint takes again.
void screenImageKey(HDC dc, const LOGFONTA& font, const TWindowsText& text, std::string& key) {
  key.clear();
  key.reserve(sizeof font + sizeof text.Rot_Ang + sizeof text.Color + 3 * sizeof(int) +
              2 * sizeof(SIZE) + text.Text.size());
  const auto add = [&key](const auto& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  add(font);
  add(text.Rot_Ang);
  add(text.Color);
  add(GetDeviceCaps(dc, LOGPIXELSX));
  add(GetDeviceCaps(dc, LOGPIXELSY));
  // The extent kept with the picture is in the device context's logical units.
  SIZE window{}, viewport{};
  GetWindowExtEx(dc, &window);
  GetViewportExtEx(dc, &viewport);
  add(GetMapMode(dc));
  add(window);
  add(viewport);
  key += text.Text;
}

TDrawableWindowsText* drawable(void* text) { return static_cast<TDrawableWindowsText*>(text); }

// Hides the first `filter` texts of each kind; a label within the filter still shows
// when `keepSurvey` is set and it is not a plain length.
template <typename Draw>
void drawFiltered(const TStList& list, std::int32_t textFilter, std::int32_t dimensionFilter,
                  bool keepSurvey, Draw draw) {
  // Where neither filter hides any, every text shows whatever its kind, and a repaint of
  // many labels need not tell their kinds apart.
  if (textFilter <= 0 && dimensionFilter <= 0) {
    list.ForEach([&](void* item) { draw(*drawable(item)); });
    return;
  }
  std::int32_t texts = 0;
  std::int32_t dimensions = 0;
  list.ForEach([&](void* item) {
    auto* dimension = dynamic_cast<TWindowsDimension*>(drawable(item));
    bool shown = dimension
                     ? ++dimensions > dimensionFilter || (keepSurvey && dimension->Kind != dtFeet)
                     : ++texts > textFilter;
    if (shown) draw(*drawable(item));
  });
}

}  // namespace

void TDrawableWindowsText::SetJustification(JustificationType value) {
  TWindowsText::SetJustification(value);
  DrawOnScreen();
}

// The kept picture stands for both images once it holds them, and its extent for the
// text measured in its font: the font is made only to render the images again, and not
// when another text that shows alike keeps a picture.
void TDrawableWindowsText::DrawOnScreen() {
  HDC dc = CurrentDrawing() ? DrawingDc(CurrentDrawing()) : nullptr;
  if (!IsScreenDc(dc)) return;
  const LOGFONTA logFont = screenFont();
  POINT point{};
  if (devicePoint(CurrentDrawing(), TextPosition, point) && !Text.empty()) {
    // The screen is drawn on one thread, one text at a time.
    thread_local std::string key;
    screenImageKey(dc, logFont, *this, key);
    if (screenImage_.Find(key))
      invertKept(dc, point);
    else
      invertNew(dc, logFont, key, point);
  }
  FreeXorBitmaps();
}

// Where the picture of a text of the extent goes, its top left corner and size; false
// when its box lies wholly outside what the window shows, as most of a large page does:
// it inverts no pixel there, and its images are not rendered for nothing.
bool TDrawableWindowsText::placeImage(HDC dc, const SIZE& extent, const POINT& point,
                                      POINT& topLeft, POINT& size) const {
  POINT justified{};
  TextOriginOfExtent(extent, point, Justification, justified);
  TextBitmapOriginOfExtent(extent, justified, Rot_Ang, size, topLeft);
  const RECT box = boxAt(topLeft, size);
  return RectVisible(dc, &box);
}

void TDrawableWindowsText::invertKept(HDC dc, const POINT& point) {
  POINT topLeft{}, size{};
  if (placeImage(dc, screenImage_.Extent(), point, topLeft, size))
    screenImage_.Invert(dc, topLeft, size);
}

void TDrawableWindowsText::invertNew(HDC dc, const LOGFONTA& logFont, std::string key,
                                     const POINT& point) {
  SelectedFont font(dc, logFont);
  const SIZE extent = TextExtent(dc, Text);
  POINT topLeft{}, size{};
  if (!placeImage(dc, extent, point, topLeft, size)) return;
  // A black text's coloured image is black through and through, on the black it is
  // rendered on, and inverts nothing: the white image alone makes its picture, and the
  // coloured one is rendered only when no picture can be kept.
  const bool black = Color == RGB(0, 0, 0);
  createWhiteBitmap(dc, font.font());
  if (!black) createColoredBitmap(dc, font.font());
  const bool kept = black ? screenImage_.Keep(std::move(key), WhiteImage, extent)
                          : screenImage_.Keep(dc, std::move(key), ColoredImage, WhiteImage, extent);
  if (kept) {
    screenImage_.Invert(dc, topLeft, size);
    return;
  }
  if (black) createColoredBitmap(dc, font.font());
  for (const XorImage* image : {&ColoredImage, &WhiteImage})
    BitBlt(dc, topLeft.x, topLeft.y, size.x, size.y, image->Dc, 0, 0, SRCINVERT);
}

bool TDrawableWindowsText::ScreenBox(HDC dc, std::array<POINT, 4>& corners, POINT& anchor) const {
  POINT point{};
  if (!dc || !devicePoint(CurrentDrawing(), TextPosition, point)) return false;
  SelectedFont font(dc, screenFont());
  GetTextRect(dc, Text, point, Rot_Ang, Justification, corners[0], corners[1], corners[2],
              corners[3], anchor);
  return true;
}

void TDrawableWindowsText::DrawOnDevice(scrn_glb* drawing, bool) {
  HDC dc = drawing ? DrawingDc(drawing) : nullptr;
  if (!isDeviceDc(dc)) return;
  LOGFONTA logFont = TextLogFont;
  logFont.lfHeight = -ConvertDistanceToScreen(drawing, Height);
  logFont.lfWidth = 0;
  SelectedFont font(dc, logFont);
  POINT point{};
  if (!devicePoint(drawing, TextPosition, point)) return;
  POINT origin{};
  RotatedTextOrigin(dc, point.x, point.y, origin, font.font(), Rot_Ang, Text);
  UINT align = SetTextAlign(dc, TA_LEFT);
  int mode = SetBkMode(dc, TRANSPARENT);
  COLORREF colour = SetTextColor(dc, Color);
  std::string bytes = win::utf8ToCp1252(Text);
  TextOutA(dc, origin.x, origin.y, bytes.c_str(), static_cast<int>(bytes.size()));
  SetTextColor(dc, colour);
  if (align != GDI_ERROR) SetTextAlign(dc, align);
  if (mode != 0) SetBkMode(dc, mode);
}

void TDrawableWindowsText::Rotate(const pnt_2d& centre, double angle) {
  pnt_2d turned{};
  kv_rotatepnt2d(angle, &centre, &TextPosition, &turned);
  TextPosition = turned;
  double rotation = Rot_Ang + angle;
  if (kv_parmge(rotation, 360, kAngleTolerance))
    rotation -= 360;
  else if (kv_parmle(rotation, 0, kAngleTolerance))
    rotation += 360;
  SetRot_Ang(rotation);
}

TWindowsDimension::TWindowsDimension() { TextKind = 1; }

void TWindowsDimension::Assign(const TWindowsText& source) {
  TDrawableWindowsText::Assign(source);
  if (const auto* dimension = dynamic_cast<const TWindowsDimension*>(&source))
    Kind = dimension->Kind;
  Owner = nullptr;
}

void TWindowsDimension::LoadFromStream(vstream::Reader& reader, std::int32_t version) {
  TDrawableWindowsText::LoadFromStream(reader, version);
  Kind = static_cast<DimensionTypes>(reader.readUInt8());
}

void TWindowsDimension::SaveToStream(vstream::Writer& writer) const {
  TDrawableWindowsText::SaveToStream(writer);
  writer.writeUInt8(Kind);
}

void TWindowsDimension::SetKind(DimensionTypes kind, const SurveyTerms& terms) {
  Kind = kind;
  FormatDimension(terms);
}

TStListNode* VertexLabelNode(const entity* vertex) {
  return CurrentTextList() ? CurrentTextList()->VertexLabel(vertex) : nullptr;
}

void SetVertexLabelNode(const entity* vertex, TStListNode* node) {
  if (CurrentTextList()) CurrentTextList()->SetVertexLabel(vertex, node);
}

void ClearVertexLabels(const list_hdr* list) {
  for (list_item* item : ListItems(list)) {
    const auto* record = static_cast<const entity*>(item->data);
    if (!record) continue;
    if (record->entity_type == ENTITY_VERTEX) SetVertexLabelNode(record, nullptr);
    if (record->entity_type == ENTITY_POLYLINE && record->geometry)
      ClearVertexLabels(GeometryOf<polyline_ent>(record)->vertices);
  }
}

void ShiftVertexAttributes(entity* polyline, bool forward) {
  if (!polyline || polyline->entity_type != ENTITY_POLYLINE || !polyline->geometry) return;
  std::vector<list_item*> nodes;
  std::vector<entity*> vertices;
  for (list_item* item : ListItems(GeometryOf<polyline_ent>(polyline)->vertices)) {
    nodes.push_back(item);
    vertices.push_back(static_cast<entity*>(item->data));
  }
  if (vertices.size() < 2) return;
  // A rotation of the values: forward each vertex swaps with the last in turn,
  // otherwise the first travels to the end.
  auto swapValues = [](entity* a, entity* b) {
    std::swap(a->color, b->color);
    TStListNode* label = VertexLabelNode(a);
    SetVertexLabelNode(a, VertexLabelNode(b));
    SetVertexLabelNode(b, label);
  };
  if (forward)
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) swapValues(vertices[i], vertices.back());
  else
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) swapValues(vertices[i], vertices[i + 1]);
  // A label words the side ending at its owner node: it takes its new vertex's node, or
  // it would go on naming the node it left, which an edit of the outline may free.
  for (list_item* node : nodes)
    if (TStListNode* label = VertexLabelNode(static_cast<entity*>(node->data)))
      if (auto* dimension = dynamic_cast<TWindowsDimension*>(drawable(label->Data)))
        dimension->SetOwner(node);
}

void TDrawableTextList::DrawAllOnScreen() {
  ForEach([](void* text) { drawable(text)->DrawOnScreen(); });
}

void TDrawableTextList::DrawFilteredOnScreen(std::int32_t textFilter,
                                             std::int32_t dimensionFilter) {
  drawFiltered(*this, textFilter, dimensionFilter, true,
               [](TDrawableWindowsText& text) { text.DrawOnScreen(); });
}

void TDrawableTextList::DrawAllOnDevice(scrn_glb* drawing, bool metafile) {
  ForEach([&](void* text) { drawable(text)->DrawOnDevice(drawing, metafile); });
}

void TDrawableTextList::DrawFilteredOnDevice(scrn_glb* drawing, bool metafile,
                                             std::int32_t textFilter,
                                             std::int32_t dimensionFilter) {
  drawFiltered(*this, textFilter, dimensionFilter, false,
               [&](TDrawableWindowsText& text) { text.DrawOnDevice(drawing, metafile); });
}

void TDrawableTextList::RotateAll(const pnt_2d& centre, double angle) {
  ForEach([&](void* text) { drawable(text)->Rotate(centre, angle); });
}

void TDrawableTextList::Assign(const TDrawableTextList& source) {
  Clear();
  source.ForEach([&](void* text) {
    if (dynamic_cast<TWindowsDimension*>(drawable(text))) return;
    auto* copy = new TDrawableWindowsText;
    copy->Assign(*drawable(text));
    Append(copy);
  });
}

std::int32_t CountTexts(const TStList& list) { return list.Count - CountDimensions(list); }

std::int32_t CountDimensions(const TStList& list) {
  std::int32_t count = 0;
  list.ForEach(
      [&](void* text) { count += dynamic_cast<TWindowsDimension*>(drawable(text)) ? 1 : 0; });
  return count;
}

void TDrawableAssociationList::DrawAll() {
  ForEach([](void* text) {
    if (auto* label = dynamic_cast<TDrawableWindowsText*>(static_cast<TWindowsText*>(text)))
      label->DrawOnScreen();
  });
}

TBlockListEntry::TBlockListEntry() : Insert(kv_create_default_entity(CurrentDataArea())) {
  if (!Insert) return;
  Insert->geometry = kv_create_insert_ent();
  Insert->entity_type = ENTITY_INSERT;
}

TBlockListEntry::~TBlockListEntry() { Replace(nullptr); }

void TBlockListEntry::Replace(entity* insert) {
  if (Insert) kv_purge_entity(Insert);
  Insert = insert;
}

void TDrawableBlockList::DrawAll() {
  for (const auto& entry : Inserts) DrawEngineEntity(CurrentDrawing(), entry->Insert);
}

}  // namespace vorn
