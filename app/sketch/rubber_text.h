#pragma once
// A text shown as it will look, rotated and in its font, while it is placed or while a
// rubber line shows its live length: the text is rendered once into a white and a red
// bitmap, and each drawing XORs both onto the window (SRCINVERT), centred on the anchor.

#include <cstdint>
#include <functional>
#include <string>

#include "app/sketch/rubber.h"

namespace vorn {

class TRubberText : public TDCRubberPrimative {
 public:
  explicit TRubberText(TSketchPanel* panel = nullptr);
  ~TRubberText() override;
  TRubberText(const TRubberText&) = delete;
  TRubberText& operator=(const TRubberText&) = delete;
  using TDCRubberPrimative::Activate;

  // The font's height follows the zoom, and the summary box shows the font's line.
  void Activate(HDC dc, const std::string& text, std::uint8_t justification, HFONT font);
  // The font as it is, turned by the angle.
  void Activate(HDC dc, const std::string& text, double angle, std::uint8_t justification,
                HFONT font);
  virtual void Reset();
  void Deactivate() override;
  void Draw() override;
  void Clear() override;
  // Turns the text towards the point.
  void Rotate(const pnt_2d& point) override;

  void SetText(const std::string& text);
  void SetAngle(double angle);
  void SetFontHeight(LONG height);
  void Place(const pnt_2d& point);
  void SetBitmaps();

  const std::string& Text() const { return text_; }
  HFONT Font() const { return font_; }
  double TextAngle() const { return angle_; }
  LONG FontHeight() const { return fontHeight_; }
  std::uint8_t Justification() const { return justification_; }
  bool Shown() const { return shown_; }

  bool IsLengthLabel = false;

 private:
  struct TextBitmap {
    HDC context = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
  };
  void CreateBitmap(TextBitmap& target, COLORREF colour);
  static void DestroyBitmap(TextBitmap& target);
  void DisposeBitmaps();
  // What both activations share; `adjust` changes the font's description first.
  void activateWith(HDC dc, const std::string& text, std::uint8_t justification, HFONT font,
                    double angle, const std::function<void(LOGFONTA&)>& adjust);
  bool readFont(LOGFONTA& description) const;
  // Replaces the current font by one made from the description.
  void replaceFont(const LOGFONTA& description);
  // Erases the text, remakes its font with the change (when the font can be read),
  // renders the bitmaps again and draws.
  void redrawWithFont(const std::function<void(LOGFONTA&)>& change);

  HFONT font_ = nullptr;
  std::string text_;
  std::uint8_t justification_ = 3;
  double angle_ = 0;
  LONG fontHeight_ = 0;
  bool shown_ = false;
  TextBitmap red_;
  TextBitmap white_;
};

}  // namespace vorn
