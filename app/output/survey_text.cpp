// The metes-and-bounds lines of site-plan areas, tract by tract.

#include "app/output/survey_text.h"

#include <algorithm>
#include <array>

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/model/number_text.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/call_template.h"
#include "kernel/kvmath.h"
#include "platform/win/cp1252.h"

namespace vorn {
namespace {

// A side whose bulge is zero within this tolerance is described as a straight line.
constexpr double kEps = 1e-5;
constexpr const char* kThence = "THENCE";
// BuildSurveyText looks for this exact text in an expanded call; a template that spells it
// otherwise keeps its call on one line.
constexpr const char* kChordBearing = "cb =";

double bulgeOf(const list_item* item) {
  return static_cast<const vertex_ent*>(ItemEntity(item)->geometry)->bulge;
}

// The template of a side's call; the closing side's ends at the point of beginning.
std::string callTemplate(const TCallTemplates& templates, const list_item* item,
                         const SurveyCall& call, bool closing) {
  const bool line = kv_parmzero(bulgeOf(item), kEps);
  const TCallTemplates& longSet = BuiltInCallTemplates(kLongCalls);
  // A pointer to member lets the same kind of template be read from the loaded set and from the
  // built-in long set, to compare the two.
  const std::string TCallTemplates::*kind = line ? &TCallTemplates::LineCallTemplate
                                            : call.Tangency == 1
                                                ? &TCallTemplates::TangentCurveCallTemplate
                                                : &TCallTemplates::CurveCallTemplate;
  std::string text = templates.*kind;
  if (!closing) return text;
  // The unchanged long text gets the words before its last character, which stays at the end. Any
  // other text, short or edited, gets the brief form appended.
  if (text == longSet.*kind)
    text.insert(text.size() - 1, " to point of beginning");
  else
    text += " to POB";
  return text;
}

std::int32_t decimals(const SurveyTerms& terms) {
  return terms.Settings().Integer(setting::cad::SurveyDecimalPrecision);
}

// "%*d - ": the call number right-aligned in the width.
std::string callNumber(std::size_t width, std::int32_t number) {
  // Number 7 in width 3 gives "  7 - "; a number wider than the width is kept whole.
  std::string digits = std::to_string(number);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits + " - ";
}

}  // namespace

// Without a code table, or with a type the table does not know, the area is no site area.
bool IsSiteArea(const TDrawableArea& area) {
  TDDAList* table = area.State.DDAList;
  const TDDA* definition = table ? FindAreaType(*table, area.AreaType) : nullptr;
  return definition && table->IsInCategory(kSiteCategory, *definition);
}

// Gives the name, the header, the calls side by side and, if asked, the closing lines. An area
// without vertices gives its name alone.
SurveyTextLines BuildTractDescription(TArea& area, std::uint8_t tractNumber, bool shortCalls,
                                      bool withClosingLines, const SurveyTerms& terms) {
  // Must come before the templates are used below, since it fills the set kept in the shared
  // state.
  LoadCallTemplates(terms.State, shortCalls ? kShortCalls : kLongCalls);
  // The name is the model's text; every other line is built in the drawing's code page.
  SurveyTextLines lines{area.AreaName.empty() ? "Tract " + std::to_string(tractNumber)
                                              : win::utf8ToCp1252(area.AreaName)};
  const list_hdr* vertices = area.Outline ? PolylineVertices(area.Outline) : nullptr;
  if (!vertices || ItemCount(vertices) == 0) return lines;

  if (area.Perimeter == 0) area.CalcPerimeter();
  const TCallTemplates& templates = terms.State.CallTemplates;
  lines.push_back(templates.TractHeaderTemplate);
  // Stays 0 while the calls are written; only the last vertex of an open outline sets it, for the
  // closing lines.
  double error = 0;
  const double squareFeet = SurveySquareFeet(terms.SketchUnit, area.SqFt);
  const bool closed = area.GetClosed();
  list_item* first = FirstItem(vertices);
  list_item* last = LastItem(vertices);
  SurveyCall lastCall;
  // Each vertex starts the side to the next one. Three vertices give three calls when closed, the
  // last leading back to the first; when open they give two calls and an empty line.
  for (list_item* item : ListItems(vertices)) {
    bool closing = false;
    if (item != last) {
      // The first vertex has none before it, so the last one stands in, as on a closed outline.
      const list_item* before = item == first ? last : ItemBefore(vertices, item);
      lastCall = ComputeCall(ItemEntity(before), ItemEntity(item), ItemEntity(item->next));
    } else if (closed && item != first) {
      lastCall =
          ComputeCall(ItemEntity(ItemBefore(vertices, item)), ItemEntity(item), ItemEntity(first));
      closing = true;
    } else if (closed) {
      // A closed outline of one vertex has no other point to measure to.
      lastCall = ComputeCall(ItemEntity(item), ItemEntity(item), ItemEntity(item));
    } else {
      // No side starts here. The empty line is neither numbered by BuildSurveyText nor drawn by
      // DrawSurveyDescription.
      lines.emplace_back();
      error = area.ClosureErrorPercent();
      continue;
    }
    lines.push_back(ExpandCallTemplate(callTemplate(templates, item, lastCall, closing), lastCall,
                                       error, squareFeet, terms));
  }
  if (!withClosingLines) return lines;

  const SurveyUnit& unit = CurrentSurveyUnit(terms);
  // The call passed along is that of the last side computed.
  lines.push_back(
      ExpandCallTemplate(templates.AcreageTemplate, lastCall, error, squareFeet, terms));
  lines.push_back("Perimeter = " + FormatFixed(area.Perimeter * unit.FeetToUnit, decimals(terms)) +
                  " " + (shortCalls ? unit.ShortName : unit.LongName));
  if (area.IsClosable()) {
    lines.emplace_back("No significant error of closure.");
  } else if (ItemCount(vertices) > 1) {
    const SurveyCall toClose =
        ComputeCall(ItemEntity(ItemBefore(vertices, last)), ItemEntity(last), ItemEntity(first));
    // The gap is always described as a straight line, whatever the sides are.
    std::string call =
        ExpandCallTemplate(templates.LineCallTemplate, toClose, error, squareFeet, terms);
    // Removes the word and the character after it, 7 in all, so that "THENCE N..." reads "Call to
    // close: N...".
    if (const std::size_t at = call.find(kThence); at != std::string::npos)
      call.erase(at, std::string(kThence).size() + 1);
    lines.push_back("Call to close: " + call);
    lines.push_back("Error of closure 1 : " + std::to_string(area.ClosureRatio()) + ", (" +
                    FormatFixed(error, decimals(terms)) + "%)");
  }
  // A single blank, unlike an empty line, is laid out by DrawSurveyDescription and so separates
  // the tracts.
  lines.emplace_back(" ");
  return lines;
}

// Tells calls by exclusion: index 0 is the tract's name, and the closing lines are known by their
// words, with case. A closing text reworded in BuildTractDescription must still hold one of these
// words, or short calls would number it as a call.
bool IsCallLine(const SurveyTextLines& lines, std::size_t index) {
  if (index == 0 || index >= lines.size()) return false;
  const std::string& line = lines[index];
  if (line.empty() || line == " ") return false;
  constexpr std::array<const char*, 5> kClosingWords{"acres", "significant", "Error", "close",
                                                     "Perimeter"};
  return std::ranges::none_of(
      kClosingWords, [&](const char* word) { return line.find(word) != std::string::npos; });
}

SurveyTextLines BuildSurveyText(const TDrawableAreaList& list, const SurveyTerms& terms) {
  const std::vector<TDrawableArea*> areas = list.Areas();
  std::int32_t vertexCount = 0;
  // Vertices of all the list's areas count, site or not, so every tract shares one number width:
  // 12 vertices give width 2 and " 1 - ".
  for (const TDrawableArea* area : areas)
    if (area->Outline) vertexCount += ItemCount(PolylineVertices(area->Outline));
  const std::size_t width = std::to_string(vertexCount).size();
  const bool shortCalls = terms.Settings().Boolean(setting::survey::SurveyShortCalls);
  const bool enumerated = terms.Settings().Boolean(setting::printing::Enumerated);

  SurveyTextLines text;
  std::uint8_t tract = 0;
  for (TDrawableArea* area : areas) {
    // Skipped areas use up no tract number.
    if (!area->Outline || !IsSiteArea(*area)) continue;
    ++tract;
    // Call numbers start again at 1 in each tract.
    std::int32_t call = 0;
    // Only a finished area gets the acreage, perimeter and closure lines.
    const SurveyTextLines lines =
        BuildTractDescription(*area, tract, shortCalls, list.IsAreaFinished(area), terms);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (shortCalls && IsCallLine(lines, i)) {
        const std::string number = enumerated ? callNumber(width, ++call) : "  ";
        const std::size_t at = line.find(kChordBearing);
        if (at == std::string::npos) {
          text.push_back(number + line);
        } else {
          // A curve's chord bearing goes on a second line under the call's text.
          const std::string head = line.substr(0, at > 0 ? at - 1 : 0);
          text.push_back(number + head + (enumerated ? "" : ","));
          // The second line is indented by the number's length, 5 blanks under " 1 - ", so that it
          // starts level with the call's text.
          text.push_back(std::string(number.size(), ' ') + line.substr(at));
        }
      } else if (!shortCalls && enumerated && line.starts_with(kThence)) {
        // Long calls are known by their opening word, so header and closing lines pass through
        // unnumbered.
        text.push_back(callNumber(width, ++call) + line);
      } else {
        text.push_back(line);
      }
    }
  }
  return text;
}

// Tract numbers start again on each page, as BuildSurveyText counts within one list. An empty
// result makes DrawSurveyDescription report no pages.
SurveyTextLines BuildSketchSurveyText(const TSketchFile& sketch) {
  const SurveyTerms terms = TermsOf(sketch);
  SurveyTextLines text;
  for (const TSketchPage* page : sketch.Pages()) {
    const SurveyTextLines lines = BuildSurveyText(page->AreaList, terms);
    text.insert(text.end(), lines.begin(), lines.end());
  }
  return text;
}

}  // namespace vorn
