#pragma once
// Raster operations as truth tables applied to every bit of a pixel at once.
//
// A ROP2 code less one is the truth table of pen P and destination D: bit (P << 1 | D)
// of it is the result for those two bits (R2_COPYPEN = 13: 1100, the result is P).
// Bits 16 to 23 of a ROP3 code are the truth table of pattern P, source S and
// destination D: bit (P << 2 | S << 1 | D) (SRCCOPY: 0xCC, the result is S).
// Both are evaluated as an OR of the minterms the table selects.

#include "platform/gdi/blits.h"

#include <QRgb>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace gdi {

// Every mix leaves the pixel opaque.
inline QRgb opaque(QRgb color) { return color | 0xFF000000u; }

class Rop2 {
 public:
  explicit Rop2(int code) {
    unsigned table = unsigned(code - 1) & 0xF;
    for (int minterm = 0; minterm < 4; ++minterm)
      masks_[minterm] = (table >> minterm & 1) ? ~0u : 0u;
    copiesPen_ = table == 0xC;
  }

  // The result is the pen whatever the destination (R2_COPYPEN).
  bool copiesPen() const { return copiesPen_; }

  QRgb operator()(QRgb pen, QRgb destination) const {
    return opaque((masks_[3] & pen & destination) | (masks_[2] & pen & ~destination) |
                  (masks_[1] & ~pen & destination) | (masks_[0] & ~pen & ~destination));
  }

 private:
  std::uint32_t masks_[4];
  bool copiesPen_;
};

class Rop3 {
 public:
  explicit Rop3(std::uint32_t code) : table_(code >> 16 & 0xFF) {}

  bool usesSource() const { return ((table_ >> 2) ^ table_) & 0x33; }
  bool usesPattern() const { return ((table_ >> 4) ^ table_) & 0x0F; }

  QRgb operator()(QRgb pattern, QRgb source, QRgb destination) const {
    std::uint32_t result = 0;
    for (int minterm = 0; minterm < 8; ++minterm) {
      if (!(table_ >> minterm & 1)) continue;
      result |= ((minterm & 4) ? pattern : ~pattern) & ((minterm & 2) ? source : ~source) &
                ((minterm & 1) ? destination : ~destination);
    }
    return opaque(result);
  }

  // The result bit for pattern, source and destination bits.
  bool result(bool pattern, bool source, bool destination) const {
    return table_ >> (int(pattern) << 2 | int(source) << 1 | int(destination)) & 1;
  }

 private:
  std::uint32_t table_;
};

// A ROP3 code under a pattern that is the same at every pixel: bit by bit, a table of
// source and destination alone, which holds the pattern's bits.
class SourceMix {
 public:
  SourceMix(const Rop3& rop, QRgb pattern) {
    for (int minterm = 0; minterm < 4; ++minterm) {
      const bool source = minterm & 2, destination = minterm & 1;
      masks_[minterm] = (rop.result(true, source, destination) ? pattern : 0u) |
                        (rop.result(false, source, destination) ? ~pattern : 0u);
    }
  }

  QRgb operator()(QRgb source, QRgb destination) const {
    return opaque((masks_[3] & source & destination) | (masks_[2] & source & ~destination) |
                  (masks_[1] & ~source & destination) | (masks_[0] & ~source & ~destination));
  }

 private:
  std::uint32_t masks_[4];
};

// The ROP3 codes the layer accepts.
inline bool knownRasterCode(DWORD rop) {
  static constexpr DWORD codes[] = {SRCCOPY,   SRCPAINT, SRCAND,    SRCINVERT, NOTSRCCOPY,
                                    DSTINVERT, PATCOPY,  PATINVERT, BLACKNESS, WHITENESS};
  return std::ranges::find(codes, rop) != std::end(codes);
}

}  // namespace gdi
