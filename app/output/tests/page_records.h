#pragma once
// The texts a page printer drew into a Windows metafile, each with its reference point
// and the text alignment in force, read back from the records.

#include <algorithm>
#include <string>
#include <vector>

#include "app/output/tests/page_printer_fixture.h"

struct DrawnText {
  std::string Text;  // Windows-1252
  int X, Y;
  int Align;
};

inline std::vector<DrawnText> textsOf(const std::vector<std::vector<int>>& records) {
  constexpr int kSetTextAlign = 0x012E, kTextOut = 0x0521;
  std::vector<DrawnText> texts;
  int align = 0;
  for (const auto& record : records) {
    if (record[0] == kSetTextAlign) align = record[1];
    if (record[0] != kTextOut) continue;
    const int count = record[1], words = (count + 1) / 2;
    std::string text;
    for (int i = 0; i < count; ++i) text.push_back(char((record[2 + i / 2] >> (i % 2 * 8)) & 0xFF));
    texts.push_back({text, record[3 + words], record[2 + words], align});
  }
  return texts;
}

// The first text that is exactly `text`, or null.
inline const DrawnText* findText(const std::vector<DrawnText>& texts, const std::string& text) {
  const auto found = std::ranges::find(texts, text, &DrawnText::Text);
  return found == texts.end() ? nullptr : &*found;
}

inline long countText(const std::vector<DrawnText>& texts, const std::string& text) {
  return std::ranges::count(texts, text, &DrawnText::Text);
}
