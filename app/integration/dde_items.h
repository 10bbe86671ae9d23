#pragma once
// The bytes of the DDE data items that forms programs fetch: the subject as a fixed
// record and as text, the area totals per code, the comments and the pictures. Each
// builder works on the sketch of one window; the server picks the window and checks
// topic and format. nullopt is "no data".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/metafiles.h"

namespace vorn {

class SketchWindow;
class TSketchFile;
class TSubjectInformation;
class TCommentInfo;

using ItemBytes = std::vector<std::uint8_t>;

// What the client's macros chose of the items.
struct ItemChoices {
  // The page the picture items show, 1-based; 0 becomes 1 when a picture is made.
  std::uint16_t ImagePage = 0;
  // The page the area totals text and the page list text list; 0 and 65535: every page.
  std::uint16_t ListPage = 0;
  // The form the forms program prints on.
  std::int32_t FormsProgramFormId = 1;
};

inline constexpr std::size_t kSubjectBlockSize = 643;
// The twelve slots before the reserved bytes; a poke must hold them all.
inline constexpr std::size_t kSubjectSlotsSize = 387;

// A text of the model as one value of an item: Windows-1252, no control character.
std::string ItemText(std::string_view utf8);
// The same as one field of a "|"-separated item: a "|" in it is a blank too.
std::string ItemField(std::string_view utf8);

ItemBytes FillSubjectBlock(const TSubjectInformation& subject);
// Stores the twelve slots of a poked record; false, changing nothing, when it is too short.
bool ReadSubjectBlock(const ItemBytes& block, TSubjectInformation& subject);
ItemBytes FormatSubjectText(const TSubjectInformation& subject);
// Fills the fields in the order of the SubjectInfoText poke, each taken before a "|".
void ReadSubjectText(const std::string& text, TSubjectInformation& subject);
// The characters before the text's first "|", taken from it with the "|"; nullopt, the
// text left as it was, when it holds no "|".
std::optional<std::string> TakeDelimitedField(std::string& text);

ItemBytes CollectAreaTotals(const TSketchFile& sketch);
// The code's total over every page, free of the noise a recalculation leaves, so that it
// is the same before and after one; the figure every total a forms program gets carries.
double SketchTotalOfCode(const TSketchFile& sketch, const std::string& code);
ItemBytes FormatAreaTotalsText(const TSketchFile& sketch, std::uint16_t listPage);

ItemBytes CopyCommentLines(const TCommentInfo& comments);
std::optional<ItemBytes> FormatCommentSlots(const TCommentInfo& comments);

// Pictures in METAFILEPICT form, mapping mode MM_ANISOTROPIC with extents of 1/13 pixel;
// the caller owns the metafile. All zero when there is nothing to show. The page's
// pictures show the chosen image page, a choice of 0 becoming 1.
METAFILEPICT GetImagePagePicture(SketchWindow& window, std::uint16_t& imagePage);
METAFILEPICT MakeSummaryPicture(SketchWindow& window);
METAFILEPICT MakeSketchSummaryPicture(SketchWindow& window, std::uint16_t& imagePage);
// The 16-byte header and the metafile's bytes; deletes the metafile. Empty when the
// metafile cannot give its bytes.
ItemBytes PictureItem(const METAFILEPICT& picture);
// "mm|x|y|handle|" and a zero byte; the caller keeps the metafile alive for the client.
ItemBytes FormatImageText(const METAFILEPICT& picture);

}  // namespace vorn
