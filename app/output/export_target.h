#pragma once
// What a page export writes: the sketch's page it names, and a file name it must have.

#include <string>

namespace vorn {

class SketchWindow;
class TSketchPage;

// The sketch's page by its number from 1, or its current page for 0; null when there is
// none.
TSketchPage* SketchPageOf(SketchWindow& window, int pageNumber);

// Whether a file name is given; an empty one is reported.
bool FileNameGiven(const std::string& fileName);

}  // namespace vorn
