#pragma once
// A sketch window's page written as a picture or a metafile. The page layout and its
// print options will grow these; until then each writes the page as its export does.

#include <string>

namespace vorn {

class TSketchForm;

void SaveImagePng(TSketchForm& form, const std::string& fileName);
void SaveImageJpeg(TSketchForm& form, const std::string& fileName);
void SaveImageBmp(TSketchForm& form, const std::string& fileName);
void SaveImagePcx(TSketchForm& form, const std::string& fileName);
void SaveImageTif(TSketchForm& form, const std::string& fileName);
void SaveImageTga(TSketchForm& form, const std::string& fileName);
// Page number from 1; 0 is the current page.
void SavePageAsPlaceableWmf(TSketchForm& form, int pageNumber, const std::string& fileName);
void SavePageAsEmf(TSketchForm& form, int pageNumber, const std::string& fileName);

}  // namespace vorn
