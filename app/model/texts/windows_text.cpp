// A page text drawn with a Windows font at a world position, its XOR image while placed or
// moved, and the page's list of texts.

#include "app/model/windows_text.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>

#include "app/model/exceptions.h"
#include "app/model/drawing_record.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/sketch_versions.h"
#include "app/model/trace.h"
#include "app/model/version_header.h"

namespace vorn {
namespace {

// One count for the whole process. It only grows, so a caller notices a change by comparing two
// readings. Relaxed order is enough because the count guards no other data.
std::atomic<std::uint64_t> areaValueTextChanges{0};

// Sketch files before this version carry the 16-bit font record.
constexpr std::size_t kLogFontSize = 60;

// Fields go out one by one in LOGFONTA's order, and readLogFont must take them back in the same
// order. The face name is written at its full 32 bytes, whatever its length, so that the record
// keeps its fixed size.
void writeLogFont(vstream::Writer& writer, const LOGFONTA& font) {
  for (LONG field :
       {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight})
    writer.writeInt32(field);
  for (BYTE field :
       {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
        font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
    writer.writeUInt8(field);
  writer.writeBytes({reinterpret_cast<const std::uint8_t*>(font.lfFaceName), LF_FACESIZE});
}

void readLogFont(vstream::Reader& reader, LOGFONTA& font) {
  for (LONG* field :
       {&font.lfHeight, &font.lfWidth, &font.lfEscapement, &font.lfOrientation, &font.lfWeight})
    *field = reader.readInt32();
  for (BYTE* field :
       {&font.lfItalic, &font.lfUnderline, &font.lfStrikeOut, &font.lfCharSet, &font.lfOutPrecision,
        &font.lfClipPrecision, &font.lfQuality, &font.lfPitchAndFamily})
    *field = reader.readUInt8();
  reader.readBytes({reinterpret_cast<std::uint8_t*>(font.lfFaceName), LF_FACESIZE});
  // 20 + 8 + 32 = 60. This holds the size at compile time but not the order of the fields.
  static_assert(5 * 4 + 8 + LF_FACESIZE == kLogFontSize);
}

// Null stands for both no current drawing and a drawing whose DC is not a screen one, so callers
// need a single test before drawing XOR images.
HDC currentScreenDc() {
  HDC dc = CurrentDrawing() ? DrawingDc(CurrentDrawing()) : nullptr;
  return IsScreenDc(dc) ? dc : nullptr;
}

}  // namespace

// A null DC counts as type 0 and is refused. Metafile DCs report other types and are refused too;
// a memory DC passes, which lets off-screen surfaces be drawn on as the screen is.
bool IsScreenDc(HDC dc) {
  DWORD type = dc ? GetObjectType(dc) : 0;
  return type == OBJ_DC || type == OBJ_MEMDC;
}

TWindowsText::TWindowsText() {
  TextLogFont.lfWeight = FW_DONTCARE;
  TextLogFont.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  TextLogFont.lfQuality = PROOF_QUALITY;
  std::strcpy(TextLogFont.lfFaceName, "Times New Roman");
  SetText("");
}

// A pending image is drawn before the bitmaps are freed, because XorDraw copies from them.
TWindowsText::~TWindowsText() {
  XorDraw();
  if (ColoredImage.Dc) FreeXorBitmaps();
}

// The change is counted first, while Text still holds the old value to compare with. The XOR
// images and ShowsAreaValue are not taken over: this text keeps its own.
void TWindowsText::Assign(const TWindowsText& source) {
  countValueTextChange(source.Text);
  Text = source.Text;
  Color = source.Color;
  TextPosition = source.TextPosition;
  Justification = source.Justification;
  Rot_Ang = source.Rot_Ang;
  Height = source.Height;
  Width = source.Width;
  TextLogFont = source.TextLogFont;
  XorImagePending = source.XorImagePending;
  if (ColoredImage.Dc) XorDraw();
}

void TWindowsText::Assign(const TFont& source) {
  // Images rendered with the old font no longer fit, so they go before the font changes.
  FreeXorBitmaps();
  SetHandle(source.Handle());
  SetColor(source.Color);
  // SetHandle has replaced the whole of TextLogFont, its escapement included. Setting the same
  // angle again turns the new font to the text's rotation.
  SetRot_Ang(Rot_Ang);
}

void TWindowsText::AssignTo(TFont& destination) const {
  destination.Color = Color;
  destination.Name = TextLogFont.lfFaceName;
  // The low two bits hold the pitch; the bits above them hold the font family, which TFont does
  // not get here.
  destination.Pitch = TextLogFont.lfPitchAndFamily & 3;
  destination.Style = FontStyleOf(TextLogFont);
  destination.SetHeight(TextLogFont.lfHeight);
}

// Must run before Text is assigned, since it compares the new text with the old. Setting an equal
// text does not count as a change.
void TWindowsText::countValueTextChange(const std::string& text) const {
  if (ShowsAreaValue && text != Text) areaValueTextChanges.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t AreaValueTextChanges() {
  return areaValueTextChanges.load(std::memory_order_relaxed);
}

void TWindowsText::SetText(const std::string& text) {
  countValueTextChange(text);
  Text = text;
  XorDraw();
}

// Keeps the font's escapement, in tenths of a degree, in step with the angle; writing Rot_Ang
// directly leaves the font unturned. Halves go to the even neighbour in the default rounding mode:
// 0.25° gives 2. The angle is not wrapped.
void TWindowsText::SetRot_Ang(double angle) {
  Rot_Ang = angle;
  TextLogFont.lfEscapement = static_cast<LONG>(std::nearbyint(angle * 10));
}

// The sign and any fraction are dropped, so -12.7 counts as 12 pixels. The world height is what
// lasts; the font's pixel height is worked back from it at the current scale, negative because GDI
// reads that as character height, not cell height.
void TWindowsText::SetHeight(double pixels) {
  Height =
      PixelSizeInWorld(CurrentDrawing(), static_cast<std::int32_t>(std::trunc(std::fabs(pixels))));
  TextLogFont.lfHeight = -ConvertDistanceToScreen(CurrentDrawing(), Height);
}

void TWindowsText::SetJustification(JustificationType value) {
  Justification = value;
  XorImagePending = 1;
}

void TWindowsText::SetHandle(HFONT font) {
  GetObjectA(font, sizeof TextLogFont, &TextLogFont);
  // Without a drawing there is no scale, so the font is taken over but Height and Width keep their
  // old values.
  if (!CurrentDrawing()) return;
  // A height of zero or more is scaled by 72 / pixels per inch and made negative: 16 at 96 per
  // inch becomes -12. A negative height is used as it is.
  if (TextLogFont.lfHeight >= 0) {
    HDC screen = CreateCompatibleDC(nullptr);
    int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    DeleteDC(screen);
    TextLogFont.lfHeight =
        -static_cast<LONG>(std::trunc(TextLogFont.lfHeight * 72.0 / pixelsPerInch));
  }
  Height = PixelSizeInWorld(CurrentDrawing(), std::abs(TextLogFont.lfHeight));
  Width = PixelSizeInWorld(CurrentDrawing(), TextLogFont.lfWidth);
}

void TWindowsText::Align(const pnt_2d& offset) {
  TextPosition.x -= offset.x;
  TextPosition.y -= offset.y;
}

void TWindowsText::Flip(const Extents& box, bool vertically) {
  pnt_2d position = TextPosition;
  if (vertically)
    position.y = box[1] + box[4] - position.y;
  else
    position.x = box[0] + box[3] - position.x;
  // Mirroring would turn a text upright on the page only if its angle changes with it: 30 becomes
  // 330 and 300 becomes 60. Angles from 90 to 270 stay. An angle of 0 becomes 360, the same
  // direction under another number.
  if (Rot_Ang < 90 || Rot_Ang > 270) SetRot_Ang(360 - Rot_Ang);
  SetPosition(position);
}

// Fields are read in the order SaveToStream writes them. A failure is logged and thrown on, and
// the fields read before it keep their new values, so the text is then part old and part new.
void TWindowsText::LoadFromStream(vstream::Reader& reader, std::int32_t version) {
  try {
    SetText(reader.readString());
    Color = static_cast<COLORREF>(reader.readInt32());
    TextPosition.x = reader.readDouble();
    TextPosition.y = reader.readDouble();
    if (Holds(version, FormatChange::LogFont))
      readLogFont(reader, TextLogFont);
    else
      ReadLogFont16FromReader(reader, TextLogFont);
    Height = reader.readDouble();
    Width = reader.readDouble();
    const std::uint8_t justification = reader.readUInt8();
    // Checked before the cast, as a damaged file may hold a byte beyond the last justification.
    if (justification > jtBottomRight) throw ERangeError();
    Justification = static_cast<JustificationType>(justification);
    // Set directly and not through SetRot_Ang, because the matching escapement has already come in
    // with the font record.
    Rot_Ang = reader.readDouble();
    // Versions that hold the first change but not the second carry one more byte here. It is read
    // and dropped so that whatever follows starts at the right place.
    if (Holds(version, FormatChange::TextSpareByte) && !Holds(version, FormatChange::TextKinds))
      reader.readUInt8();
  } catch (const std::exception& e) {
    DebugMessage(std::string("Exception in VnwClass.TWindowsText.LoadFromStream: ") + e.what());
    throw;
  }
}

void TWindowsText::SaveToStream(vstream::Writer& writer) const {
  writer.writeString(Text);
  writer.writeInt32(static_cast<std::int32_t>(Color));
  writer.writeDouble(TextPosition.x);
  writer.writeDouble(TextPosition.y);
  writeLogFont(writer, TextLogFont);
  writer.writeDouble(Height);
  writer.writeDouble(Width);
  writer.writeUInt8(static_cast<std::uint8_t>(Justification));
  writer.writeDouble(Rot_Ang);
}

// TextLogFont may hold pixel sizes from another scale, so a copy gets its height and width anew
// from the world sizes and the stored font stays as it was.
LOGFONTA TWindowsText::screenFont() const {
  LOGFONTA font = TextLogFont;
  font.lfHeight = -ConvertDistanceToScreen(CurrentDrawing(), Height);
  font.lfWidth = ConvertDistanceToScreen(CurrentDrawing(), Width);
  return font;
}

void TWindowsText::XorDraw() {
  HDC dc = XorImagePending ? currentScreenDc() : nullptr;
  // Leaving here, or below when the position has no device point, keeps XorImagePending set, so a
  // later call can still draw.
  if (!dc || !ColoredImage.Dc) return;
  SIZE extent{};
  GetTextExtentPoint32A(dc, Text.c_str(), static_cast<int>(Text.size()), &extent);
  POINT point{};
  try {
    ConvertFromPnt2D(CurrentDrawing(), TextPosition, point);
  } catch (const ECoordOutOfRange&) {
    return;
  }
  if (Justification == jtTopCenter) point.x -= extent.cx / 2;
  if (Justification == jtTopRight) point.x -= extent.cx;
  // Where the white image holds FFFFFF and the coloured one c, white paper becomes FFFFFF ^ c ^
  // FFFFFF = c, the text's colour. Inverting both once more restores what was there, so one
  // routine draws and erases.
  for (XorImage* image : {&ColoredImage, &WhiteImage}) {
    BITMAP size{};
    GetObjectA(image->Bitmap, sizeof size, &size);
    BitBlt(dc, point.x, point.y, size.bmWidth, size.bmHeight, image->Dc, 0, 0, SRCINVERT);
  }
  XorImagePending = 0;
}

// With no screen DC neither image is made, and XorDraw then finds a null Dc and does nothing.
void TWindowsText::CreateXorBitmaps() {
  RenderBitmap(WhiteImage, RGB(255, 255, 255));
  RenderBitmap(ColoredImage, Color);
}

void TWindowsText::RenderBitmap(XorImage& image, COLORREF colour) {
  HDC dc = currentScreenDc();
  if (!dc) return;
  const LOGFONTA logFont = screenFont();
  HFONT font = CreateFontIndirectA(&logFont);
  HGDIOBJ previous = SelectObject(dc, font);
  try {
    renderBitmap(dc, font, image, colour);
  } catch (...) {
    // The old font is selected back before this one is deleted, on this path as on the normal one,
    // so the DC is never left holding a deleted font.
    SelectObject(dc, previous);
    DeleteObject(font);
    throw;
  }
  SelectObject(dc, previous);
  DeleteObject(font);
}

void TWindowsText::renderBitmap(HDC dc, HFONT font, XorImage& image, COLORREF colour) {
  CreateTextBitmapEx(dc, font, Text, Rot_Ang, image.Dc, image.Bitmap, image.PreviousBitmap, colour,
                     false);
}

void TWindowsText::createXorBitmaps(HDC dc, HFONT font) {
  createWhiteBitmap(dc, font);
  createColoredBitmap(dc, font);
}

void TWindowsText::createWhiteBitmap(HDC dc, HFONT font) {
  renderBitmap(dc, font, WhiteImage, RGB(255, 255, 255));
}

void TWindowsText::createColoredBitmap(HDC dc, HFONT font) {
  renderBitmap(dc, font, ColoredImage, Color);
}

void TWindowsText::FreeXorBitmaps() {
  FreeBitmap(ColoredImage);
  FreeBitmap(WhiteImage);
}

// The bitmap must leave its DC before it can be deleted, and the DC goes last. Clearing Dc marks
// the image as empty, so freeing it twice does nothing the second time.
void TWindowsText::FreeBitmap(XorImage& image) {
  if (!image.Dc) return;
  SelectObject(image.Dc, image.PreviousBitmap);
  DeleteObject(image.Bitmap);
  image.Bitmap = nullptr;
  DeleteDC(image.Dc);
  image.Dc = nullptr;
}

TTextList::TTextList() : TMyStList(DisposeText) {}

// The list deletes its texts through this function, so each node must hold a pointer to a
// TWindowsText allocated with new.
void TTextList::DisposeText(void* text) { delete static_cast<TWindowsText*>(text); }

TStListNode* TTextList::VertexLabel(const entity* vertex) const {
  const auto found = vertexLabels_.find(vertex);
  return found == vertexLabels_.end() ? nullptr : found->second;
}

// A null node removes the link instead of being stored, so a null from VertexLabel means that the
// vertex has no label.
void TTextList::SetVertexLabel(const entity* vertex, TStListNode* node) {
  if (node)
    vertexLabels_[vertex] = node;
  else
    vertexLabels_.erase(vertex);
}

// With no links at all the answer is false. A link counts as outside when its node is not among
// those given.
bool TTextList::LinksNodeOutside(const AddressSet& nodes) const {
  return std::any_of(vertexLabels_.begin(), vertexLabels_.end(),
                     [&](const auto& link) { return !nodes.contains(link.second); });
}

// The list's type does not say what it holds, so the caller must make sure that every item is a
// TWindowsText before the cast.
void AlignTextList(TStList& list, const pnt_2d& offset) {
  list.ForEach([&](void* text) { static_cast<TWindowsText*>(text)->Align(offset); });
}

void FlipTextList(TStList& list, const Extents& box, bool vertically) {
  list.ForEach([&](void* text) { static_cast<TWindowsText*>(text)->Flip(box, vertically); });
}

}  // namespace vorn
