// A text shown rotated and in its font while it is placed, XORed from a white and a red bitmap.

#include "app/sketch/rubber_text.h"

#include <cmath>
#include <string>

#include "app/model/bulge_geometry.h"
#include "app/model/screen_conversion.h"
#include "app/model/text_placement.h"
#include "platform/ui/window_api.h"
#include "app/sketch/feedback/device_point.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/traced.h"
#include "platform/stream/filer.h"

namespace vorn {

namespace {

// Shows a rotated text on a device context by XORing two prepared bitmaps onto it, so drawing it
// again at the same place takes it away. Activation makes a private font and the bitmaps, placing
// sets the anchor and draws, and changes of angle or height erase the image, rebuild font and
// bitmaps, and draw again. Because erasing is a repeated draw, the anchor, angle, font and bitmaps
// must stay as they were until Clear has run. Deactivation erases first and then frees what the
// drawing needed.
constexpr std::size_t kMaxTextLength = 255;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Falls back to 96 when there is no screen context or it reports nothing positive, so callers can
// divide by the result.
int screenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  const int perInch = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return perInch > 0 ? perInch : 96;
}

// GDI takes the escapement in tenths of a degree: 45.06 degrees become 451.
LONG escapementOf(double angle) { return static_cast<LONG>(std::lround(angle * 10)); }

}  // namespace

TRubberText::TRubberText(TSketchPanel* panel) : TDCRubberPrimative(panel) {}

TRubberText::~TRubberText() {
  DisposeBitmaps();
  if (font_) DeleteObject(font_);
}

// GetObjectA returns the number of bytes it wrote, so a short or failed read gives false, as does
// having no font.
bool TRubberText::readFont(LOGFONTA& description) const {
  return font_ && GetObjectA(font_, sizeof(description), &description) == sizeof(description);
}

// font_ belongs to this object, so the old one is deleted here. If the new font can't be made,
// font_ is null and SetBitmaps builds nothing.
void TRubberText::replaceFont(const LOGFONTA& description) {
  if (font_) DeleteObject(font_);
  font_ = CreateFontIndirectA(&description);
}

// The common part of both Activate overloads. The caller's font is only read: its description is
// copied, passed through adjust and turned into a font of our own.
void TRubberText::activateWith(HDC dc, const std::string& text, std::uint8_t justification,
                               HFONT font, double angle,
                               const std::function<void(LOGFONTA&)>& adjust) {
  TDCRubberPrimative::Activate(dc);
  DisposeBitmaps();
  // Nothing is on the panel yet, so the first Place must not try to erase.
  Erased = true;
  justification_ = justification;
  LOGFONTA description{};
  GetObjectA(font, sizeof(description), &description);
  adjust(description);
  angle_ = angle;
  description.lfEscapement = escapementOf(angle);
  // The font and angle_ have to be in place before SetText, which builds the bitmaps from them.
  replaceFont(description);
  SetText(text);
  fontHeight_ = description.lfHeight;
}

void TRubberText::Activate(HDC dc, const std::string& text, std::uint8_t justification,
                           HFONT font) {
  Traced("Rubber.TRubberText.Activate", [&] {
    activateWith(dc, text, justification, font, 0, [](LOGFONTA& description) {
      // A height of zero or more is scaled by 72 over the screen's pixels per inch and negated: at
      // 96 per inch, 16 becomes -12. GDI reads a negative height as character height, not cell
      // height.
      if (description.lfHeight >= 0)
        description.lfHeight =
            -static_cast<LONG>(description.lfHeight * 72 / screenPixelsPerInch());
      // The height and width are pixels at the page's zoom.
      const double worldHeight = PixelSizeInWorld(CurrentDrawing(), std::abs(description.lfHeight));
      const double worldWidth = PixelSizeInWorld(CurrentDrawing(), description.lfWidth);
      // The sign was dropped for the conversion, so it is put back here.
      description.lfHeight = -ConvertDistanceToScreen(CurrentDrawing(), worldHeight);
      description.lfWidth = ConvertDistanceToScreen(CurrentDrawing(), worldWidth);
    });
    // Deactivate gives the area summary back.
    Frame::AreaSummary().BorrowAreaSummary();
  });
}

// The empty adjust keeps the height and width of the caller's font; just the escapement changes.
void TRubberText::Activate(HDC dc, const std::string& text, double angle,
                           std::uint8_t justification, HFONT font) {
  Traced("Rubber.TRubberText.Activate",
         [&] { activateWith(dc, text, justification, font, angle, [](LOGFONTA&) {}); });
}

void TRubberText::SetText(const std::string& text) {
  Traced("Rubber.TRubberText.SetText", [&] {
    text_ = vstream::cutToCharacters(text, kMaxTextLength);
    // While inactive just the text is stored, without building bitmaps.
    if (!Active()) return;
    DisposeBitmaps();
    SetBitmaps();
  });
}

// Clear comes first because it erases with the old bitmaps. Without a readable font, change is not
// called.
void TRubberText::redrawWithFont(const std::function<void(LOGFONTA&)>& change) {
  Clear();
  DisposeBitmaps();
  LOGFONTA description{};
  if (readFont(description)) {
    change(description);
    replaceFont(description);
  }
  SetBitmaps();
  Draw();
}

void TRubberText::SetAngle(double angle) {
  Traced("Rubber.TRubberText.SetAngle", [&] {
    // Whole turns are taken off: 725 becomes 5. Exactly 360 and negative angles pass unchanged.
    if (angle > 360) angle -= 360 * std::trunc(angle / 360);
    // The image on the panel was placed for the angle it was drawn at: it is erased
    // before the angle changes, or the erasing draws it somewhere else.
    Clear();
    angle_ = angle;
    // The Clear inside finds the image already erased and does nothing, so the new angle is not
    // used for erasing.
    redrawWithFont([&](LOGFONTA& description) { description.lfEscapement = escapementOf(angle); });
  });
}

void TRubberText::SetFontHeight(LONG height) {
  Traced("Rubber.TRubberText.SetFontHeight", [&] {
    std::string face;
    redrawWithFont([&](LOGFONTA& description) {
      fontHeight_ = height;
      description.lfHeight = height;
      face = description.lfFaceName;
    });
    // Converts pixels to points for display: a height of -16 at 96 pixels per inch shows as 12.
    const long points =
        std::labs(std::lround(-static_cast<double>(height) * 72 / screenPixelsPerInch()));
    Frame::AreaSummary().ShowOnBorrowedAreaSummary(QString::fromLatin1(face.c_str()) + "    " +
                                                   QString::number(points));
  });
}

void TRubberText::Place(const pnt_2d& point) {
  Traced("Rubber.TRubberText.Place", [&] {
    // Erases at the old Anchor, so this must come before the new one is stored.
    if (!Erased) Clear();
    Erased = false;
    Anchor = point;
    Draw();
  });
}

void TRubberText::Draw() {
  Traced("Rubber.TRubberText.Draw", [&] {
    if (Hidden || !DC || !HasExtent() || !white_.context || !red_.context) return;
    POINT centre{};
    if (!ToDevicePoint(Anchor, centre)) centre = {};
    POINT size{};
    POINT origin{};
    // GetTextBitmapOrigin is given no font, so font_ is selected in DC around the call.
    HGDIOBJ previousFont = SelectObject(DC, font_);
    GetTextBitmapOrigin(DC, centre, text_, angle_, size, origin);
    SelectObject(DC, previousFont);
    // Where one bitmap is white and the other red, the two XORs together flip green and blue: a
    // white background pixel turns red, and a second Draw restores it.
    BitBlt(DC, origin.x, origin.y, size.x, size.y, white_.context, 0, 0, SRCINVERT);
    BitBlt(DC, origin.x, origin.y, size.x, size.y, red_.context, 0, 0, SRCINVERT);
    shown_ = true;
    Erased = false;
  });
}

void TRubberText::Clear() {
  Traced("Rubber.TRubberText.Clear", [&] {
    // shown_ is set by a Draw that got as far as the bitmaps. Without this test, erasing an image
    // that was not drawn would put it on the panel.
    if (Hidden || Erased || !shown_) return;
    // Draw sets both flags as for a visible image, so they are corrected after it.
    Draw();
    Erased = true;
    shown_ = false;
  });
}

void TRubberText::Rotate(const pnt_2d& point) {
  Traced("Rubber.TRubberText.Rotate", [&] {
    TDCRubberPrimative::Rotate(point);
    SetAngle(GetLineAngle(Anchor, Current));
  });
}

void TRubberText::Deactivate() {
  Traced("Rubber.TRubberText.Deactivate", [&] {
    // Erasing needs the font and bitmaps, so it comes before both are freed.
    Clear();
    Frame::AreaSummary().ReturnAreaSummary();
    if (font_) DeleteObject(font_);
    font_ = nullptr;
    Reset();
  });
}

void TRubberText::Reset() {
  Traced("Rubber.TRubberText.Reset", [&] {
    TDCRubberPrimative::Initvars();
    DisposeBitmaps();
  });
}

void TRubberText::SetBitmaps() {
  Traced("Rubber.TRubberTest.SetBitmaps", [&] {
    if (!DC || !font_) return;
    HGDIOBJ previousFont = SelectObject(DC, font_);
    CreateBitmap(white_, kWhite);
    CreateBitmap(red_, kRed);
    SelectObject(DC, previousFont);
  });
}

void TRubberText::CreateBitmap(TextBitmap& target, COLORREF colour) {
  Traced("Rubber.TRubberText.CreateBitmap", [&] {
    CreateTextBitmapEx(DC, font_, text_, angle_, target.context, target.bitmap, target.previous,
                       colour, false);
  });
}

void TRubberText::DestroyBitmap(TextBitmap& target) {
  if (!target.context || !target.bitmap) return;
  // GDI does not delete a bitmap that is selected in a context, so the previous one goes back
  // first. If that fails, the handles are kept.
  if (!SelectObject(target.context, target.previous)) return;
  DeleteObject(target.bitmap);
  DeleteDC(target.context);
  // Empty handles make a second disposal do nothing.
  target = {};
}

void TRubberText::DisposeBitmaps() {
  Traced("Rubber.TRubberText.DisposeBitmaps", [&] {
    DestroyBitmap(red_);
    DestroyBitmap(white_);
  });
}

}  // namespace vorn
