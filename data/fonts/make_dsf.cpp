// Builds a vector font file (.dsf) from a Hershey font in the .jhf form.
//
//   make_dsf SOURCE.jhf TARGET.dsf NAME [--monospace]
//
// The Hershey glyphs stand for the codes 32 to 126 in order. Each glyph
// becomes a program of pen records that starts and ends with the pen up at
// the baseline: a move to the first vertex, the pen down, one displacement per
// vertex, and finally a move to the next character's origin. With --monospace
// the glyphs of the codes 32 to 126 and of the Windows-1252 letters and signs
// keep to a cell as wide as the widest Hershey glyph. The codes 256 to 258
// (degree, plus/minus and diameter signs) are drawn here, as no .jhf font has
// them, and keep their own advances in every font; the Windows-1252 codes
// above 127 are composed from the font's own glyphs. Those come last, so that
// every font starts with the glyphs it has always had, byte for byte.

#include "data/fonts/glyph_program.h"
#include "data/fonts/hershey_font.h"
#include "data/fonts/monospace_cell.h"
#include "data/fonts/windows_1252_glyphs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

constexpr int kAbove = 21;
constexpr int kBelow = 7;
constexpr int kLastCode = 126;

class DsfWriter {
 public:
  void glyph(int16_t code, const std::string& name, int16_t above, int16_t below, double advance,
             const Program& program) {
    int16(0);
    int16(code);
    char field[32] = {};
    std::strncpy(field, name.c_str(), sizeof field - 1);
    out_.append(field, sizeof field);
    int16(above);
    int16(below);
    int16(0);  // modes: no vertical forms
    int16(0);
    int16(0);
    int16(program.count());
    uint64_t bits;
    std::memcpy(&bits, &advance, sizeof bits);
    for (int k = 0; k < 8; ++k) out_ += static_cast<char>((bits >> (8 * k)) & 0xff);
    out_ += program.bytes();
  }
  void glyph(int16_t code, const Outline& outline) {
    glyph(code, "", 0, 0, outline.advance, strokedProgram(outline));
  }

  // Written beside the target and renamed over it when whole.
  void save(const std::filesystem::path& target) const {
    const std::filesystem::path temporary = target.string() + ".tmp";
    {
      std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
      file.write(out_.data(), static_cast<std::streamsize>(out_.size()));
      if (!file) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, target);
  }

 private:
  void int16(int16_t value) {
    out_ += static_cast<char>(value & 0xff);
    out_ += static_cast<char>((value >> 8) & 0xff);
  }
  std::string out_;
};

// The signs of the codes 256 to 258, with their advances; the degree and
// plus/minus signs are also the Windows-1252 codes 176 and 177.
constexpr int kDegreeAdvance = 12, kPlusMinusAdvance = 18, kDiameterAdvance = 20;

Program degreeSign() {
  Program p;
  p.jumpTo(9, 18);
  p.circle(3);
  p.jumpTo(kDegreeAdvance, 0);
  return p;
}

Program plusMinusSign() {
  Program p;
  p.jumpTo(9, 17);
  p.drawTo(9, 5);
  p.jumpTo(3, 11);
  p.drawTo(15, 11);
  p.jumpTo(3, 1);
  p.drawTo(15, 1);
  p.jumpTo(kPlusMinusAdvance, 0);
  return p;
}

Program diameterSign() {
  Program p;
  p.jumpTo(17, 7);
  p.circle(7);
  p.jumpTo(3, 0);
  p.drawTo(17, 14);
  p.jumpTo(kDiameterAdvance, 0);
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: make_dsf SOURCE.jhf TARGET.dsf NAME [--monospace]\n";
    return 2;
  }
  try {
    const bool monospace = argc > 4 && std::strcmp(argv[4], "--monospace") == 0;
    const auto glyphs = readHersheyFont(argv[1]);
    int cell = 0;
    for (const Outline& glyph : glyphs) cell = std::max(cell, glyph.advance);
    // A composed glyph is made of the glyphs as they stand in a proportional
    // font and only then put into the cell, which keeps a ligature compact.
    const auto written = [&](const Outline& glyph) {
      return monospace ? fittedToCell(glyph, cell) : glyph;
    };

    DsfWriter dsf;
    dsf.glyph(0, argv[3], kAbove, kBelow, 0.0, Program());
    const int last =
        std::min<int>(kLastCode, kFirstHersheyCode + static_cast<int>(glyphs.size()) - 1);
    for (int code = kFirstHersheyCode; code <= last; ++code)
      dsf.glyph(static_cast<int16_t>(code), written(glyphs[code - kFirstHersheyCode]));
    dsf.glyph(256, "", 0, 0, kDegreeAdvance, degreeSign());
    dsf.glyph(257, "", 0, 0, kPlusMinusAdvance, plusMinusSign());
    dsf.glyph(258, "", 0, 0, kDiameterAdvance, diameterSign());
    dsf.glyph(176, "", 0, 0, kDegreeAdvance, degreeSign());
    dsf.glyph(177, "", 0, 0, kPlusMinusAdvance, plusMinusSign());
    for (const auto& [code, outline] : windows1252Glyphs(glyphs))
      dsf.glyph(static_cast<int16_t>(code), written(outline));
    dsf.save(argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "make_dsf: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
