#pragma once
// The JPEG of a page made by the outside converter "convert.exe" of the program's
// temporary folder, which reads the page as the placeable metafile "~temp.wmf" there.

#include <string>

namespace vorn {

class TSketchPage;

// Whether the converter wrote the file. It is run only when it is a regular file of the
// user's that no one else may change, is given a time limit, and must end with success
// having written the file; "~temp.wmf" is gone afterwards.
bool ConvertPageToJpeg(TSketchPage& page, const std::string& fileName);

}  // namespace vorn
