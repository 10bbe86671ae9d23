// A page of the sketch body: its areas with their label texts, its texts and
// dimension labels, its block entries, print values, display filter and engine lists.
// Links between them are stored as positions in the page's lists as written.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "app/model/area.h"
#include "app/model/area_code_table.h"
#include "app/model/bulge_geometry.h"
#include "app/model/list_walk.h"
#include "app/model/entity_lists.h"
#include "app/model/entity_stream.h"
#include "app/model/entity_tables.h"
#include "app/model/exceptions.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/model/sketch_store.h"
#include "app/model/sketch_versions.h"
#include "app/model/trace.h"
#include "app/model/vertex_forms.h"

namespace vorn {
namespace {

// The area breakdown measures no outline that reaches a billion units from the origin or
// bows a side round a circle that large: such an area would measure 0 (breakdown/outline.cpp).
constexpr double kFarthestMeasuredReach = 1e9;
constexpr std::uint8_t kPlainTextItem = 1;
constexpr std::uint8_t kDimensionItem = 2;
constexpr std::size_t kShortAreaTypeLength = 5;

// A text's figures, each a number: its place, size and angle.
void requireFiniteText(const TWindowsText& text) {
  RequireFiniteOnReading(
      {text.TextPosition.x, text.TextPosition.y, text.Height, text.Width, text.Rot_Ang});
}

// As requireFiniteText, for a text to be written: a sketch that holds one that is not is
// refused, the text named.
const TWindowsText& storableText(const TWindowsText& text) {
  RequireFiniteOnSaving(
      {text.TextPosition.x, text.TextPosition.y, text.Height, text.Width, text.Rot_Ang}, "the text",
      text.Text);
  return text;
}

// A vertex of an outline's vertex list; null for an item that holds none.
const vertex_ent* measuredVertex(const list_item* item) {
  const auto* vertex = static_cast<const entity*>(item->data);
  return vertex && vertex->entity_type == ENTITY_VERTEX && vertex->geometry
             ? static_cast<const vertex_ent*>(vertex->geometry)
             : nullptr;
}

// Whether the side starts a billion units or more from the origin, or bows round a circle
// that large; a figure that is no number is beyond too.
bool sideBeyondMeasure(const vertex_ent& from, const vertex_ent& to) {
  if (!(std::fabs(from.pnt.x) <= kFarthestMeasuredReach &&
        std::fabs(from.pnt.y) <= kFarthestMeasuredReach))
    return true;
  // A straight side, as nearly every one is, asks for no angle.
  if (from.bulge == 0 || !BendsSide(from.bulge)) return false;
  const double bulge = std::fabs(from.bulge);
  const double radius =
      std::hypot(to.pnt.x - from.pnt.x, to.pnt.y - from.pnt.y) * (bulge + 1 / bulge) / 4;
  return !(radius <= kFarthestMeasuredReach / 2);
}

[[noreturn]] void refuseUnmeasurable(const TArea& area) {
  throw ERefusedFile("The area \"" + (area.AreaName.empty() ? area.AreaType : area.AreaName) +
                     "\" reaches a billion units or more from the sketch's origin, or bows a "
                     "side round a circle that large, which no area is measured to.");
}

bool isDimension(const TStListNode* node) {
  return dynamic_cast<const TWindowsDimension*>(static_cast<const TWindowsText*>(node->Data)) !=
         nullptr;
}

std::vector<TStListNode*> nodesOf(const TStList& list) {
  std::vector<TStListNode*> nodes;
  nodes.reserve(static_cast<std::size_t>(std::max(list.Count, 0)));
  for (TStListNode* node = list.Head; node; node = node == list.Tail ? nullptr : node->FNext)
    nodes.push_back(node);
  return nodes;
}

// The positions of the items named, by the key each item is named by; the first
// item of a key counts.
template <typename Item, typename Key>
std::unordered_map<const void*, std::int32_t> positionsOf(
    const std::vector<Item*>& items, const std::unordered_set<const void*>& named, Key key) {
  std::unordered_map<const void*, std::int32_t> positions;
  if (named.empty()) return positions;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (named.contains(key(items[i])))
      positions.emplace(key(items[i]), static_cast<std::int32_t>(i));
  return positions;
}

// Position 0 stands for "none" in the links that may be absent; when the first item
// is such a link's target, the first item that no such link names and that is of
// another kind comes to the front, so the order within each kind stays. Items are named
// by their keys.
template <typename Item, typename Key, typename Kind>
void keepFirstPositionFree(std::vector<Item*>& items, const std::unordered_set<const void*>& linked,
                           Key key, Kind kind) {
  if (items.empty() || !linked.contains(key(items.front()))) return;
  const auto free = std::find_if(items.begin(), items.end(), [&](Item* item) {
    return !linked.contains(key(item)) && kind(item) != kind(items.front());
  });
  if (free != items.end()) std::rotate(items.begin(), free, free + 1);
}

// The page's lists in the order they are written and the positions in them of the areas,
// entities and texts that areas link to.
struct PageLayout {
  // The entity list's items as WrittenItems gives them.
  PageLayout(const TSketchPage& page, std::vector<list_item*> written) : items(std::move(written)) {
    const std::vector<TDrawableArea*> areaList = page.AreaList.Areas();
    std::unordered_set<const void*> labels, optionalEntities, outlines, subtracted;
    for (const TDrawableArea* area : areaList) {
      subtracted.insert(area->SubtractFromPtr);
      labels.insert({area->NameLabel, area->SizeLabel});
      optionalEntities.insert({area->FillEntity, area->AuxEntity});
      outlines.insert(area->Outline);
    }
    const auto itself = [](const void* item) { return item; };
    const auto record = [](const list_item* item) -> const void* { return item->data; };
    texts = nodesOf(page.TextList);
    keepFirstPositionFree(texts, labels, itself, isDimension);
    keepFirstPositionFree(items, optionalEntities, record,
                          [&](const list_item* item) { return outlines.contains(item->data); });
    std::unordered_set<const void*> linkedEntities = optionalEntities;
    linkedEntities.insert(outlines.begin(), outlines.end());
    entityPositions = positionsOf(items, linkedEntities, record);
    textPositions = positionsOf(texts, labels, itself);
    areaPositions = positionsOf(areaList, subtracted, itself);
  }

  // 0 for none and for an item not written.
  static std::int32_t positionIn(const std::unordered_map<const void*, std::int32_t>& positions,
                                 const void* item) {
    const auto found = item ? positions.find(item) : positions.end();
    return found == positions.end() ? 0 : found->second;
  }

  std::vector<list_item*> items;
  std::vector<TStListNode*> texts;
  std::unordered_map<const void*, std::int32_t> entityPositions, textPositions, areaPositions;
};

// The area's stored positions become those of its entities, labels and subtracted area
// in the page's lists as written.
void refreshStoredPositions(TArea& area, const PageLayout& layout) {
  auto position = [&](const auto& positions, const void* item) {
    return PageLayout::positionIn(positions, item);
  };
  // An area keeps its entities by 16-bit positions in the page's list.
  auto entityPosition = [&](const entity* record) {
    const std::int32_t at = position(layout.entityPositions, record);
    if (at > std::numeric_limits<std::uint16_t>::max())
      throw Exception("The sketch cannot be saved: a sketch file binds an area to the first " +
                      std::to_string(std::numeric_limits<std::uint16_t>::max() + 1) +
                      " entities of its page, and the area \"" +
                      (area.AreaName.empty() ? area.AreaType : area.AreaName) + "\" is entity " +
                      std::to_string(at + 1) + ", " +
                      std::to_string(at - std::numeric_limits<std::uint16_t>::max()) +
                      " past them.");
    return static_cast<std::uint16_t>(at);
  };
  area.SubtractFromIndex =
      static_cast<std::int16_t>(position(layout.areaPositions, area.SubtractFromPtr));
  area.OutlineIndex = entityPosition(area.Outline);
  area.FillIndex = entityPosition(area.FillEntity);
  area.AuxIndex = entityPosition(area.AuxEntity);
  area.NameLabelIndex = position(layout.textPositions, area.NameLabel);
  area.SizeLabelIndex = position(layout.textPositions, area.SizeLabel);
}

}  // namespace

void TArea::StoreToWriter(vstream::Writer& writer) {
  if (TDDA* definition = State.DDAList ? FindAreaType(*State.DDAList, AreaType) : nullptr)
    AreaDescription = definition->AreaDescription;
  writer.writeString(AreaType);
  writer.writeString(AreaDescription);
  writer.writeUInt8(Closed ? 1 : 0);
  const std::initializer_list<double> figures = {Multiplier, SqFt, Perimeter, AvgWallHeight,
                                                 WallArea};
  RequireFiniteOnSaving(figures, "the area", AreaName.empty() ? AreaType : AreaName);
  for (double value : figures) writer.writeDouble(value);
  writer.writeUInt16(FillPattern);
  writer.writeInt32(static_cast<std::int32_t>(FillColor));
  writer.writeUInt8(CalcType);
  writer.writeUInt8(PosNeg);
  writer.writeUInt8(Line_S);
  writer.writeString(AreaName);
  writer.writeString(SubtractFrom);
  writer.writeInt16(SubtractFromIndex);
  for (std::uint16_t index : {OutlineIndex, FillIndex, AuxIndex})
    writer.writeInt16(static_cast<std::int16_t>(index));
  writer.writeInt32(NameLabelIndex);
  writer.writeInt32(SizeLabelIndex);
  writer.writeInt32(AreaSerial);
}

void TArea::LoadFromReader(vstream::Reader& reader, std::int32_t version) {
  // The strings are read into the area's own, whose storage the defaults made.
  if (Holds(version, FormatChange::StringAreaType))
    reader.readString(AreaType);
  else if (Holds(version, FormatChange::ShortAreaType))
    AreaType = reader.readShortString(kShortAreaTypeLength);
  else
    AreaType = AreaCodeFromNumber(reader.readInt16());
  if (Holds(version, FormatChange::Description)) reader.readString(AreaDescription);
  std::uint8_t closed = 0;
  std::tie(closed, Multiplier, SqFt, Perimeter, AvgWallHeight, WallArea) =
      reader.readFields<std::uint8_t, double, double, double, double, double>();
  Closed = closed != 0;
  RequireFiniteOnReading({Multiplier, SqFt, Perimeter, AvgWallHeight, WallArea});
  FillPattern = reader.readUInt16();
  if (!Holds(version, FormatChange::FillPatternZero) && FillPattern == 0) FillPattern = kNoFill;
  FillColor =
      Holds(version, FormatChange::FillColor) ? static_cast<std::uint32_t>(reader.readInt32()) : 0;
  std::tie(CalcType, PosNeg, Line_S) =
      reader.readFields<std::uint8_t, std::uint8_t, std::uint8_t>();
  // A name of no more bytes than the characters it may hold is whole.
  reader.readString(AreaName);
  if (AreaName.size() > kAreaNameLength)
    AreaName = vstream::cutToCharacters(AreaName, kAreaNameLength);
  if (Holds(version, FormatChange::SubtractFrom)) {
    reader.readString(SubtractFrom);
    SubtractFromIndex = reader.readInt16();
  }
  OutlineIndex = reader.readUInt16();
  if (Holds(version, FormatChange::FillIndex)) FillIndex = reader.readUInt16();
  if (Holds(version, FormatChange::AuxIndex)) AuxIndex = reader.readUInt16();
  if (Holds(version, FormatChange::LabelIndex)) {
    NameLabelIndex = reader.readInt32();
    SizeLabelIndex = reader.readInt32();
  }
  if (Holds(version, FormatChange::AreaSerial)) AreaSerial = reader.readInt32();
}

namespace {

void LoadTDrawableAssociationList(vstream::Reader& reader, TDrawableAssociationList& list,
                                  std::int32_t version) {
  reader.readListBegin();
  while (!reader.endOfList()) {
    auto text = std::make_unique<TDrawableWindowsText>();
    text->ReadRecord(reader, version);
    requireFiniteText(*text);
    list.Append(text.release());
  }
  reader.readListEnd();
}

void StoreTDrawableAssociationList(vstream::Writer& writer, const TDrawableAssociationList& list) {
  writer.writeListBegin();
  list.ForEach([&](void* text) {
    storableText(*static_cast<TWindowsText*>(text)).TWindowsText::SaveToStream(writer);
  });
  writer.writeListEnd();
}

// Whatever the file puts on a page is read with the page's records current, its data
// area made; a page the file leaves empty has none.
void LoadTDrawableAreaList(vstream::Reader& reader, TSketchPage& page, std::int32_t version) {
  TDrawableAreaList& list = page.AreaList;
  // Read once the first area comes, for every area of the page.
  std::optional<NewAreaSettings> settings;
  KnownAreaCodes codes(page.State().DDAList);
  reader.readListBegin();
  while (!reader.endOfList()) {
    CurrentPageScope::MakeRecordsCurrent(page);
    if (!settings) settings.emplace(page.State());
    auto area = std::make_unique<TDrawableArea>(TArea::WithoutOutline{}, *settings);
    area->LoadFromReader(reader, version);
    area->ValidateAreaType(codes);
    // The label texts read belong to their area.
    area->Associations.DisposeData = TTextList::DisposeText;
    LoadTDrawableAssociationList(reader, area->Associations, version);
    list.Append(area.release());
  }
  reader.readListEnd();
  LinkSubtractFromAreas(list);
}

std::string trimmed(const std::string& text) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  const auto first = std::find_if_not(text.begin(), text.end(), blank);
  const auto last =
      std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(first), blank).base();
  return std::string(first, last);
}

// An optional sign, digits with an optional fraction, an optional exponent.
bool readsAsNumber(std::string_view text) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

// Texts of versions 4 to 8 that read as a number, alone or before one last mark,
// were side lengths: they become dimension labels.
std::unique_ptr<TWindowsText> classified(std::unique_ptr<TWindowsText> text) {
  text->SetText(trimmed(text->Text));
  const std::string& content = text->Text;
  if (!readsAsNumber(content) &&
      (content.empty() || !readsAsNumber(std::string_view(content).substr(0, content.size() - 1))))
    return text;
  auto label = std::make_unique<TWindowsDimension>();
  label->Assign(*text);
  return label;
}

void StoreTDrawableAreaList(vstream::Writer& writer, TDrawableAreaList& list,
                            const PageLayout& layout) {
  writer.writeListBegin();
  for (TDrawableArea* area : list.Areas()) {
    refreshStoredPositions(*area, layout);
    area->StoreToWriter(writer);
    StoreTDrawableAssociationList(writer, area->Associations);
  }
  writer.writeListEnd();
}

void LoadTDrawableTextList(vstream::Reader& reader, TSketchPage& page, std::int32_t version) {
  TTextList& list = page.TextList;
  reader.readListBegin();
  while (!reader.endOfList()) {
    CurrentPageScope::MakeRecordsCurrent(page);
    const bool dimension =
        Holds(version, FormatChange::TextKinds) && reader.readUInt8() != kPlainTextItem;
    std::unique_ptr<TWindowsText> text;
    if (dimension)
      text = std::make_unique<TWindowsDimension>();
    else
      text = std::make_unique<TDrawableWindowsText>();
    text->ReadRecord(reader, version);
    requireFiniteText(*text);
    if (Holds(version, FormatChange::CleanedTexts) && !Holds(version, FormatChange::TextKinds))
      text = classified(std::move(text));
    list.Append(text.release());
  }
  reader.readListEnd();
}

void StoreTDrawableTextList(vstream::Writer& writer, const std::vector<TStListNode*>& texts) {
  writer.writeListBegin();
  for (const TStListNode* node : texts) {
    writer.writeUInt8(isDimension(node) ? kDimensionItem : kPlainTextItem);
    storableText(*static_cast<const TWindowsText*>(node->Data)).SaveToStream(writer);
  }
  writer.writeListEnd();
}

void StoreTDrawableBlockList(vstream::Writer& writer, const TDrawableBlockList& list,
                             const EntityStreamRules& rules) {
  writer.writeListBegin();
  for (const auto& entry : list.Inserts) {
    writer.writeInt32(entry->Insert->entity_type);
    WriteEntity(writer, rules, entry->Insert);
  }
  writer.writeListEnd();
}

void LoadTDrawableBlockList(vstream::Reader& reader, TSketchPage& page,
                            const EntityStreamRules& rules) {
  reader.readListBegin();
  while (!reader.endOfList()) {
    CurrentPageScope::MakeRecordsCurrent(page);
    auto entry = std::make_unique<TBlockListEntry>();
    entry->Replace(ReadEntity(reader, rules, kTypeFromStream));
    page.BlockList.Inserts.push_back(std::move(entry));
  }
  reader.readListEnd();
}

// The no-list marker, or a list of no items, is read past.
bool skippedEmptyList(vstream::Reader& reader, const EntityStreamRules& rules) {
  vstream::Stream& stream = reader.stream();
  const std::uint64_t start = stream.position();
  if (reader.readUInt8() != 0 || ReadItemCount(reader, rules) <= 0) return true;
  stream.seek(start);
  return false;
}

void loadEngineList(vstream::Reader& reader, const EntityStreamRules& rules, TSketchPage& page,
                    list_hdr* data_area::*member, ListContent content) {
  if (!page.HasDrawing() && skippedEmptyList(reader, rules)) return;
  CurrentPageScope::MakeRecordsCurrent(page);
  if (!page.DataArea) throw Exception("The page's drawing could not be made.");
  list_hdr*& list = page.DataArea->*member;
  ClearEntityList(list, true);
  list = ReadEntityList(reader, rules, list, content);
}

}  // namespace

void LinkSubtractFromAreas(TDrawableAreaList& list) {
  const std::vector<TDrawableArea*> areas = list.Areas();
  for (TDrawableArea* area : areas)
    if (area->SubtractFromIndex > 0 &&
        area->SubtractFromIndex < static_cast<std::int32_t>(areas.size()))
      area->SubtractFromPtr = areas[area->SubtractFromIndex];
}

void RequireMeasurableOutlines(const TSketchPage& page) {
  page.AreaList.ForEach([](const void* data) {
    const auto& area = *static_cast<const TDrawableArea*>(data);
    const entity* outline = area.Outline;
    if (!outline || outline->entity_type != ENTITY_POLYLINE || !outline->geometry) return;
    // The sides in the outline's order, the last closing on the first: a walk of the list
    // alone, which the load makes for every area of every page.
    const vertex_ent* first = nullptr;
    const vertex_ent* previous = nullptr;
    for (const list_item* item :
         ListItems(static_cast<const polyline_ent*>(outline->geometry)->vertices)) {
      const vertex_ent* vertex = measuredVertex(item);
      if (!vertex) continue;
      if (previous && sideBeyondMeasure(*previous, *vertex)) refuseUnmeasurable(area);
      if (!first) first = vertex;
      previous = vertex;
    }
    if (previous && sideBeyondMeasure(*previous, *first)) refuseUnmeasurable(area);
  });
}

void FinishPageAfterLoad(TSketchPage& page) {
  if (!page.HasDrawing()) return;
  CurrentPageScope::MakeRecordsCurrent(page);
  page.AreaList.RelinkAfterLoad();
}

PageToStore ReadyToStore(TSketchPage& page) {
  CurrentPageScope scope(nullptr);
  if (page.HasDrawing()) CurrentPageScope::MakeRecordsCurrent(page);
  if (!page.State().AutoSaving) page.AreaList.DropAreasWithoutOutline();
  // The file keeps a polyline's vertices as VERTEX records only.
  ExpandVertexForms(page.DataArea);
  if (page.HasDrawing()) PurgeUnusedBlocks(page.DataArea);
  PageToStore ready;
  for (const auto& entry : page.BlockList.Inserts) ready.summary += WrittenRecords(entry->Insert);
  if (!page.HasDrawing()) return ready;
  WrittenList entities = WrittenListOf(page.DataArea->entities);
  ready.items = std::move(entities.items);
  ready.summary += entities.summary;
  ready.summary += WrittenListOf(page.DataArea->blocks).summary;
  // The layers are looked at only when they could make the version newer.
  if (ready.summary.version < VersionOf(FormatChange::LayerTable) &&
      KeptLayersHaveStates(page.DataArea))
    ready.summary.version = VersionOf(FormatChange::LayerTable);
  return ready;
}

void StoreTDrawableSketchPage(vstream::Writer& writer, TSketchPage& page, std::int32_t version,
                              const PageToStore& ready) {
  // A page never used is written as an empty drawing would be, without making one; a
  // page's records are written without its screen context.
  CurrentPageScope scope(nullptr);
  if (page.HasDrawing()) CurrentPageScope::MakeRecordsCurrent(page);
  const PageLayout layout(page, ready.items);
  EntityStreamRules rules(1, version, true);
  rules.SetTexts(layout.texts);
  StoreTDrawableAreaList(writer, page.AreaList, layout);
  StoreTDrawableTextList(writer, layout.texts);
  StoreTDrawableBlockList(writer, page.BlockList, rules);
  RequireFiniteOnSaving({page.PrintScale, page.PageWidth, page.PageHeight},
                        "the print scale or size of a page", "");
  for (double value : {page.PrintScale, page.PageWidth, page.PageHeight}) writer.writeDouble(value);
  for (std::int32_t value :
       {page.TextFilter, page.DimensionFilter, page.IconFilter, page.FreeFormFilter})
    writer.writeInt32(value);
  try {
    WriteEntityItems(writer, rules, layout.items);
    if (page.HasDrawing()) {
      WriteEntityList(writer, rules, page.DataArea->blocks);
    } else {
      WriteEntityItems(writer, rules, {});
    }
    if (Holds(version, FormatChange::LayerTable))
      WriteLayerTable(writer, page.HasDrawing() ? page.DataArea : nullptr);
  } catch (const std::exception& error) {
    DebugMessage(std::string("Exception handled in Vnwstore.StoreTDrawableSketchPage: ") +
                 error.what());
    throw;
  }
}

std::unique_ptr<TSketchPage> LoadTDrawableSketchPage(vstream::Reader& reader, TSketchFile& sketch,
                                                     const TVersionInfo& header, HWND window,
                                                     RecordTally& tally) {
  auto page = std::make_unique<TSketchPage>(&sketch, window, nullptr);
  const std::int32_t version = sketch.State.CurrentFileVersion;
  LoadTDrawableAreaList(reader, *page, version);
  LoadTDrawableTextList(reader, *page, version);
  EntityStreamRules rules = SketchReadRules(header, sketch.State);
  rules.Tally = &tally;
  rules.SetTexts(nodesOf(page->TextList));
  LoadTDrawableBlockList(reader, *page, rules);
  if (!Holds(version, FormatChange::PageValues)) {
    page->SetPrintScale(sketch.State.VornwinRegistry->Real(setting::printing::PrintingScale));
    return page;
  }
  const double printScale = reader.readDouble();
  page->PageWidth = reader.readDouble();
  page->PageHeight = reader.readDouble();
  RequireFiniteOnReading({printScale, page->PageWidth, page->PageHeight});
  page->SetPrintScale(printScale);
  if (Holds(version, FormatChange::Filters))
    for (std::int32_t* value : {&page->TextFilter, &page->DimensionFilter, &page->IconFilter})
      *value = reader.readInt32();
  if (Holds(version, FormatChange::FreeFormFilter)) page->FreeFormFilter = reader.readInt32();
  loadEngineList(reader, rules, *page, &data_area::entities, ListContent::Entities);
  loadEngineList(reader, rules, *page, &data_area::blocks, ListContent::Blocks);
  if (Holds(version, FormatChange::LayerTable)) {
    // A page that read no entities has no drawing for its layers to show them.
    const std::vector<layer_tbl> layers = ReadLayerTable(reader);
    if (page->DataArea) RestoreLayers(page->DataArea, layers);
  }
  // While the entities just read are still at hand.
  FinishPageAfterLoad(*page);
  CleanUpPage(*page);
  RequireMeasurableOutlines(*page);
  return page;
}

}  // namespace vorn
