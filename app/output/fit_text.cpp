// Cutting a text to a column of fixed width, as the area summaries show it.

#include "app/output/fit_text.h"

namespace vorn {

std::string FitText(std::size_t width, std::string text) {
  const bool starred = !text.empty() && text.back() == '*';
  if (starred) text.pop_back();
  if (width > 0 && text.size() > width) {
    text.resize(width - 1);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    text += '>';
  }
  if (starred) text += '*';
  return text;
}

}  // namespace vorn
