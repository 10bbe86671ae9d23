#pragma once
// The legal description of site-plan areas: one tract's metes-and-bounds lines, and
// the printable survey text of a page's or a whole sketch's site-plan areas, as the
// page's survey block and the survey addendum pages print it. Windows-1252 bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace vorn {

class TArea;
class TDrawableArea;
class TDrawableAreaList;
class TSketchFile;
struct SurveyTerms;

using SurveyTextLines = std::vector<std::string>;

// Whether the area's code is in the SITE category of the area code table.
bool IsSiteArea(const TDrawableArea& area);
// Title, header and one call per side, in the terms of the area's sketch; with closing
// lines also the acreage, the perimeter and the error of closure, and a line of one blank.
// Loads the template set it uses (short or long), which stays loaded.
SurveyTextLines BuildTractDescription(TArea& area, std::uint8_t tractNumber, bool shortCalls,
                                      bool withClosingLines, const SurveyTerms& terms);
// Whether line `index` of a tract description is the text of a call.
bool IsCallLine(const SurveyTextLines& lines, std::size_t index);
// The tracts of the list's SITE areas that have an outline, numbered from 1, as the
// settings "Survey Short Calls" and "Enumerated" lay them out.
SurveyTextLines BuildSurveyText(const TDrawableAreaList& list, const SurveyTerms& terms);
// BuildSurveyText of every page, in page order.
SurveyTextLines BuildSketchSurveyText(const TSketchFile& sketch);

}  // namespace vorn
