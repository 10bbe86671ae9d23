#include "data/fonts/windows_1252_glyphs.h"

#include "data/fonts/hershey_font.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <iterator>
#include <stdexcept>

namespace {

// What is drawn over, under or through a composed glyph, placed by its ink.
enum class Mark {
  None,
  Grave,
  Acute,
  Circumflex,
  Caron,
  Tilde,
  Dieresis,
  Ring,
  Cedilla,
  Slash,
  Bar,
  SlantedBar,
  Descender,
  Hook,
  Ascender,
  Euro,
};

// A glyph of the font drawn into a composed one: scaled to percent of its
// size, its baseline raised, after the part before it and reaching back over
// that part's advance by overlap (kOver draws it over that part); cut at the
// baseline, it keeps only what lies on or above it.
struct Part {
  char glyph;
  int percent = 100;
  int raise = 0;
  int overlap = 0;
  bool cutAtBaseline = false;
};

// Draws a part over the whole of the part before it.
constexpr int kOver = 1000;

struct Composition {
  unsigned char code;
  Mark mark;
  std::vector<Part> parts;
};

using enum Mark;

const Composition kCompositions[] = {
    {0x80, Euro, {{'C'}}},
    {0x82, None, {{','}}},
    {0x84, None, {{','}, {',', 100, 0, 5}}},
    {0x85, None, {{'.'}, {'.', 100, 0, 2}, {'.', 100, 0, 2}}},
    {0x8A, Caron, {{'S'}}},
    {0x8B, None, {{'<', 50, 4}}},
    {0x8C, None, {{'O'}, {'E', 100, 0, 6}}},
    {0x8E, Caron, {{'Z'}}},
    {0x91, None, {{'`'}}},
    {0x92, None, {{'\''}}},
    {0x93, None, {{'`'}, {'`', 100, 0, 5}}},
    {0x94, None, {{'\''}, {'\'', 100, 0, 5}}},
    {0x96, None, {{'-', 70, 3}}},
    {0x97, None, {{'-'}}},
    {0x9A, Caron, {{'s'}}},
    {0x9B, None, {{'>', 50, 4}}},
    {0x9C, None, {{'o'}, {'e', 100, 0, 4}}},
    {0x9E, Caron, {{'z'}}},
    {0x9F, Dieresis, {{'Y'}}},
    {0xAA, None, {{'a', 60, 9}}},
    {0xAB, None, {{'<', 50, 4}, {'<', 50, 4, 5}}},
    {0xB2, None, {{'2', 60, 9}}},
    {0xB3, None, {{'3', 60, 9}}},
    {0xB5, Descender, {{'u'}}},
    {0xB7, None, {{'.', 100, 8}}},
    {0xB9, None, {{'1', 60, 9}}},
    {0xBA, None, {{'o', 60, 9}}},
    {0xBB, None, {{'>', 50, 4}, {'>', 50, 4, 5}}},
    {0xBC, None, {{'1', 50, 10}, {'/', 60, 0, 4}, {'4', 50, 0, 4}}},
    {0xBD, None, {{'1', 50, 10}, {'/', 60, 0, 4}, {'2', 50, 0, 4}}},
    {0xBE, None, {{'3', 50, 10}, {'/', 60, 0, 4}, {'4', 50, 0, 4}}},
    {0xC0, Grave, {{'A'}}},
    {0xC1, Acute, {{'A'}}},
    {0xC2, Circumflex, {{'A'}}},
    {0xC3, Tilde, {{'A'}}},
    {0xC4, Dieresis, {{'A'}}},
    {0xC5, Ring, {{'A'}}},
    {0xC6, None, {{'A'}, {'E', 100, 0, 6}}},
    {0xC7, Cedilla, {{'C'}}},
    {0xC8, Grave, {{'E'}}},
    {0xC9, Acute, {{'E'}}},
    {0xCA, Circumflex, {{'E'}}},
    {0xCB, Dieresis, {{'E'}}},
    {0xCC, Grave, {{'I'}}},
    {0xCD, Acute, {{'I'}}},
    {0xCE, Circumflex, {{'I'}}},
    {0xCF, Dieresis, {{'I'}}},
    {0xD0, Bar, {{'D'}}},
    {0xD1, Tilde, {{'N'}}},
    {0xD2, Grave, {{'O'}}},
    {0xD3, Acute, {{'O'}}},
    {0xD4, Circumflex, {{'O'}}},
    {0xD5, Tilde, {{'O'}}},
    {0xD6, Dieresis, {{'O'}}},
    {0xD8, Slash, {{'O'}}},
    {0xD9, Grave, {{'U'}}},
    {0xDA, Acute, {{'U'}}},
    {0xDB, Circumflex, {{'U'}}},
    {0xDC, Dieresis, {{'U'}}},
    {0xDD, Acute, {{'Y'}}},
    {0xE0, Grave, {{'a'}}},
    {0xE1, Acute, {{'a'}}},
    {0xE2, Circumflex, {{'a'}}},
    {0xE3, Tilde, {{'a'}}},
    {0xE4, Dieresis, {{'a'}}},
    {0xE5, Ring, {{'a'}}},
    {0xE6, None, {{'a'}, {'e', 100, 0, 4}}},
    {0xE7, Cedilla, {{'c'}}},
    {0xE8, Grave, {{'e'}}},
    {0xE9, Acute, {{'e'}}},
    {0xEA, Circumflex, {{'e'}}},
    {0xEB, Dieresis, {{'e'}}},
    {0xEC, Grave, {{'i'}}},
    {0xED, Acute, {{'i'}}},
    {0xEE, Circumflex, {{'i'}}},
    {0xEF, Dieresis, {{'i'}}},
    {0xF1, Tilde, {{'n'}}},
    {0xF2, Grave, {{'o'}}},
    {0xF3, Acute, {{'o'}}},
    {0xF4, Circumflex, {{'o'}}},
    {0xF5, Tilde, {{'o'}}},
    {0xF6, Dieresis, {{'o'}}},
    {0xF8, Slash, {{'o'}}},
    {0xF9, Grave, {{'u'}}},
    {0xFA, Acute, {{'u'}}},
    {0xFB, Circumflex, {{'u'}}},
    {0xFC, Dieresis, {{'u'}}},
    {0xFD, Acute, {{'y'}}},
    {0xFE, Ascender, {{'p'}}},
    {0xFF, Dieresis, {{'y'}}},
    // Later additions, written after the others so that an older font file
    // stays the start of its new one.
    {0x83, Hook, {{'f'}}},
    // The stem of the I with the bowl of the P lowered onto its middle.
    {0xDE, None, {{'I'}, {'P', 100, -5, kOver, true}}},
    {0xF0, SlantedBar, {{'d'}}},
};

// A dot the size of the fonts' full stops.
Stroke dot(int x, int y) { return {{x, y - 1}, {x + 1, y}, {x, y + 1}, {x - 1, y}, {x, y - 1}}; }

// Letters and signs no glyph of the font is the base of, drawn in the units
// of the fonts' capitals.
const std::pair<int, Outline> kDrawn[] = {
    {0xD7, {{{{4, 4}, {14, 14}}, {{4, 14}, {14, 4}}}, 18}},
    {0xDF,
     {{{{4, 0},
        {4, 16},
        {5, 19},
        {7, 21},
        {10, 21},
        {12, 20},
        {13, 18},
        {13, 16},
        {12, 14},
        {10, 13},
        {8, 13},
        {11, 12},
        {13, 10},
        {14, 8},
        {14, 5},
        {13, 3},
        {11, 1},
        {9, 0},
        {7, 0}}},
      18}},
    {0xF7, {{{{3, 9}, {15, 9}}, dot(9, 14), dot(9, 4)}, 18}},
};

// Drawn after the composed glyphs, as a later addition: the spacing
// circumflex accent, as high as the mark over a small letter.
const std::pair<int, Outline> kDrawnLater[] = {
    {0x88, {{{{3, 16}, {6, 19}, {9, 16}}}, 12}},
};

struct Box {
  int left = INT_MAX, right = INT_MIN, bottom = INT_MAX, top = INT_MIN;
  void add(const Point& p) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
};

Box boxOf(const std::vector<Stroke>& strokes) {
  Box box;
  for (const Stroke& s : strokes)
    for (const Point& p : s) box.add(p);
  return box;
}

// The middle of the ink between the heights from and to.
int middleBetween(const std::vector<Stroke>& strokes, int from, int to) {
  Box band;
  for (const Stroke& s : strokes)
    for (const Point& p : s)
      if (p.y >= from && p.y <= to) band.add(p);
  return (band.left + band.right) / 2;
}

int bottomOf(const Stroke& stroke) { return boxOf({stroke}).bottom; }

// The strokes above all the others are the dot of the i, which a mark above
// replaces.
void dropDot(std::vector<Stroke>& strokes) {
  std::vector<Stroke> byHeight = strokes;
  std::ranges::sort(byHeight, std::greater{}, bottomOf);
  for (auto rest = byHeight.begin() + 1; rest < byHeight.end(); ++rest) {
    const int dotBottom = bottomOf(rest[-1]);
    if (dotBottom > boxOf({rest, byHeight.end()}).top) {
      std::erase_if(strokes, [&](const Stroke& s) { return bottomOf(s) >= dotBottom; });
      return;
    }
  }
}

bool isAbove(Mark mark) { return mark >= Grave && mark <= Ring; }

// Nothing for a blank glyph, which some symbol fonts have in place of letters.
std::vector<Stroke> markStrokes(Mark mark, const std::vector<Stroke>& strokes) {
  if (strokes.empty()) return {};
  const Box ink = boxOf(strokes);
  const int quarter = (ink.top - ink.bottom) / 4, mid = (ink.bottom + ink.top) / 2;
  const int x = middleBetween(strokes, ink.top - quarter, ink.top);
  const int a = ink.top + 2;  // the foot of a mark above
  const int stem = ink.left;
  switch (mark) {
    case None: return {};
    case Grave: return {{{x - 2, a + 4}, {x + 1, a}}};
    case Acute: return {{{x - 1, a}, {x + 2, a + 4}}};
    case Circumflex: return {{{x - 3, a}, {x, a + 3}, {x + 3, a}}};
    case Caron: return {{{x - 3, a + 3}, {x, a}, {x + 3, a + 3}}};
    case Tilde:
      return {{{x - 4, a}, {x - 3, a + 2}, {x - 1, a + 2}, {x + 1, a}, {x + 3, a}, {x + 4, a + 2}}};
    case Dieresis: return {dot(x - 3, a + 1), dot(x + 3, a + 1)};
    case Ring:
      return {{{x - 1, a},
               {x + 1, a},
               {x + 2, a + 1},
               {x + 2, a + 3},
               {x + 1, a + 4},
               {x - 1, a + 4},
               {x - 2, a + 3},
               {x - 2, a + 1},
               {x - 1, a}}};
    case Cedilla: {
      const int b = ink.bottom, c = middleBetween(strokes, b, b + quarter);
      return {{{c, b}, {c, b - 2}, {c + 2, b - 3}, {c + 2, b - 5}, {c, b - 6}, {c - 2, b - 6}}};
    }
    case Slash: return {{{ink.left - 1, ink.bottom - 1}, {ink.right + 1, ink.top + 1}}};
    case Bar: return {{{stem - 2, mid}, {stem + 5, mid}}};
    case SlantedBar: return {{{x - 3, ink.top - 5}, {x + 3, ink.top - 2}}};
    case Descender: return {{{stem, ink.top}, {stem, -7}}};
    case Hook: {
      const int b = ink.bottom, c = middleBetween(strokes, b, b + quarter);
      return {{{c, b}, {c, -4}, {c - 1, -6}, {c - 3, -7}, {c - 5, -7}}};
    }
    case Ascender: return {{{stem, ink.top}, {stem, 21}}};
    case Euro: {
      const int reach = stem + (ink.right - ink.left) * 2 / 3;
      return {{{stem - 3, mid + 2}, {reach, mid + 2}}, {{stem - 3, mid - 2}, {reach, mid - 2}}};
    }
  }
  return {};
}

// A point that repeats the last one adds nothing to a stroke.
void extend(Stroke& stroke, Point p) {
  if (stroke.empty() || stroke.back().x != p.x || stroke.back().y != p.y) stroke.push_back(p);
}

// The pieces of a stroke on or above the baseline.
std::vector<Stroke> aboveBaseline(const Stroke& stroke) {
  std::vector<Stroke> pieces;
  Stroke piece;
  auto endPiece = [&] {
    if (piece.size() > 1) pieces.push_back(piece);
    piece.clear();
  };
  for (std::size_t k = 0; k < stroke.size(); ++k) {
    const Point p = stroke[k];
    if (k > 0 && (stroke[k - 1].y < 0) != (p.y < 0)) {
      const Point q = stroke[k - 1];
      const double t = static_cast<double>(-q.y) / (p.y - q.y);
      extend(piece, {q.x + static_cast<int>(std::lround(t * (p.x - q.x))), 0});
      if (p.y < 0) endPiece();
    }
    if (p.y >= 0) extend(piece, p);
  }
  endPiece();
  return pieces;
}

int scaledBy(int value, int percent) {
  return static_cast<int>(std::lround(value * percent / 100.0));
}

Outline composed(const Composition& composition, const std::vector<Outline>& ascii) {
  Outline result;
  int start = 0;  // of the part before
  for (const Part& part : composition.parts) {
    const std::size_t index = static_cast<unsigned char>(part.glyph) - kFirstHersheyCode;
    if (index >= ascii.size())
      throw std::runtime_error("the font lacks a glyph a letter is made of");
    const Outline& base = ascii[index];
    // A narrow glyph of a symbol font is not reached back over past its start.
    const int x = std::max(start, result.advance - part.overlap);
    start = x;
    for (const Stroke& stroke : base.strokes) {
      Stroke placed;
      for (const Point& p : stroke)
        placed.push_back(
            {x + scaledBy(p.x, part.percent), part.raise + scaledBy(p.y, part.percent)});
      if (!part.cutAtBaseline)
        result.strokes.push_back(std::move(placed));
      else
        std::ranges::move(aboveBaseline(placed), std::back_inserter(result.strokes));
    }
    result.advance = x + scaledBy(base.advance, part.percent);
  }
  if (isAbove(composition.mark) && composition.parts.front().glyph == 'i') dropDot(result.strokes);
  for (Stroke& stroke : markStrokes(composition.mark, result.strokes))
    result.strokes.push_back(std::move(stroke));
  return result;
}

}  // namespace

std::vector<std::pair<int, Outline>> windows1252Glyphs(const std::vector<Outline>& ascii) {
  std::vector<std::pair<int, Outline>> glyphs(std::begin(kDrawn), std::end(kDrawn));
  for (const Composition& composition : kCompositions)
    glyphs.emplace_back(composition.code, composed(composition, ascii));
  glyphs.insert(glyphs.end(), std::begin(kDrawnLater), std::end(kDrawnLater));
  return glyphs;
}
