// Builds a vector font file (.dsf) from a Hershey font in the .jhf form.
//
//   make_dsf SOURCE.jhf TARGET.dsf NAME [--monospace]
//
// A .jhf glyph is a line holding its number (5 columns), its vertex count (3)
// and the vertices, two letters each, every coordinate the letter's distance
// from 'R'; the first pair holds the left and right margins and " R" lifts the
// pen. Long glyphs continue on the following lines. The glyphs stand for the
// codes 32 to 126 in order. Hershey's y grows downwards with the baseline at 9
// and capitals 21 units high; the font keeps those units with y upwards.
//
// Each glyph becomes a program of pen records that starts and ends with the
// pen up at the baseline: a move to the first vertex, the pen down, one
// displacement per vertex, and finally a move to the next character's origin.
// With --monospace every glyph advances by the widest one and sits centred in
// it. The codes 256 to 258 (degree, plus/minus and diameter signs) are drawn
// here, as no .jhf font has them.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kBaseline = 9;
constexpr int kAbove = 21;
constexpr int kBelow = 7;
constexpr int kFirstCode = 32;
constexpr int kLastCode = 126;

enum Opcode : int16_t { OctantArc = 1, Displacement = 3, Pen = 5 };

struct Vertex {
  bool penUp;
  int x, y;
};

struct HersheyGlyph {
  int left = 0, right = 0;
  std::vector<Vertex> vertices;
};

std::vector<HersheyGlyph> readJhf(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  std::vector<HersheyGlyph> glyphs;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    if (line.size() < 10) throw std::runtime_error("short glyph line");
    const int count = std::stoi(line.substr(5, 3));
    std::string pairs = line.substr(8);
    while (pairs.size() < 2u * count && std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      pairs += line;
    }
    if (pairs.size() < 2u * count) throw std::runtime_error("glyph cut short");
    HersheyGlyph glyph;
    glyph.left = pairs[0] - 'R';
    glyph.right = pairs[1] - 'R';
    for (int k = 1; k < count; ++k) {
      const char a = pairs[2 * k], b = pairs[2 * k + 1];
      if (a == ' ' && b == 'R')
        glyph.vertices.push_back({true, 0, 0});
      else
        glyph.vertices.push_back({false, a - 'R', b - 'R'});
    }
    glyphs.push_back(std::move(glyph));
  }
  return glyphs;
}

// One glyph's records. A text starts each glyph with the pen down, so the
// first jump lifts it.
class Program {
 public:
  void jumpTo(int x, int y) {
    pen(false);
    moveTo(x, y);
  }
  void drawTo(int x, int y) {
    pen(true);
    moveTo(x, y);
  }
  // A whole circle drawn from its rightmost point, where the pen is.
  void circle(int radius) {
    pen(true);
    record(OctantArc, {static_cast<uint8_t>(radius), 0, 0, 0});
  }

  int16_t count() const { return count_; }
  const std::string& bytes() const { return bytes_; }

 private:
  void pen(bool down) {
    if (down == down_) return;
    down_ = down;
    record(Pen, {static_cast<uint8_t>(down ? 1 : 0)});
  }

  // Displacements of at most 127 units per record.
  void moveTo(int x, int y) {
    while (x != x_ || y != y_) {
      const int dx = std::clamp(x - x_, -127, 127), dy = std::clamp(y - y_, -127, 127);
      record(Displacement, {static_cast<uint8_t>(dx), static_cast<uint8_t>(dy)});
      x_ += dx;
      y_ += dy;
    }
  }

  void record(Opcode opcode, std::initializer_list<uint8_t> operands) {
    bytes_ += static_cast<char>(opcode & 0xff);
    bytes_ += static_cast<char>(opcode >> 8);
    for (uint8_t b : operands) bytes_ += static_cast<char>(b);
    ++count_;
  }

  std::string bytes_;
  int16_t count_ = 0;
  bool down_ = true;
  int x_ = 0, y_ = 0;
};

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

Program hersheyProgram(const HersheyGlyph& glyph, int shift, int advance) {
  Program program;
  bool lifted = true;
  for (const Vertex& v : glyph.vertices) {
    if (v.penUp) {
      lifted = true;
      continue;
    }
    const int x = v.x - glyph.left + shift, y = kBaseline - v.y;
    if (lifted)
      program.jumpTo(x, y);
    else
      program.drawTo(x, y);
    lifted = false;
  }
  program.jumpTo(advance, 0);
  return program;
}

// The signs of the codes 256 to 258, with their advances.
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
    const auto glyphs = readJhf(argv[1]);
    const bool monospace = argc > 4 && std::strcmp(argv[4], "--monospace") == 0;
    int widest = 0;
    for (const auto& g : glyphs) widest = std::max(widest, g.right - g.left);

    DsfWriter dsf;
    dsf.glyph(0, argv[3], kAbove, kBelow, 0.0, Program());
    const int last = std::min<int>(kLastCode, kFirstCode + static_cast<int>(glyphs.size()) - 1);
    for (int code = kFirstCode; code <= last; ++code) {
      const HersheyGlyph& g = glyphs[code - kFirstCode];
      const int width = g.right - g.left;
      const int advance = monospace ? widest : width;
      const int shift = monospace ? (widest - width) / 2 : 0;
      dsf.glyph(static_cast<int16_t>(code), "", 0, 0, advance, hersheyProgram(g, shift, advance));
    }
    dsf.glyph(256, "", 0, 0, kDegreeAdvance, degreeSign());
    dsf.glyph(257, "", 0, 0, kPlusMinusAdvance, plusMinusSign());
    dsf.glyph(258, "", 0, 0, kDiameterAdvance, diameterSign());
    dsf.save(argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "make_dsf: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
