// The area code table: its default definitions, lookups by code, and loading and saving
// VNWDDA1.DAT.

#include "app/model/area_code_table.h"

#include <array>
#include <filesystem>
#include <unordered_set>

#include "app/model/exceptions.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "platform/stream/streams.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

// Keeps the tree of area definitions, categories with codes nested under them, and moves it
// between memory and the table file. Loading takes the layout version from the header, reads the
// definitions recursively into a separate table, checks their names in one pass and then takes the
// result over. Saving stamps the header and writes the same tree. A definition finds its table
// through its parents, and that link decides whether a new name is checked and which fields are
// expected in a stream, so the version must be set before the first definition is read. Lookups
// and category tests walk the tree with the visitors further down.
constexpr std::size_t kTextWidth = 20;
constexpr std::size_t kLinestyleWidth = 32;
// The line type names are stored with their terminating zero character.
const std::string kContinuous("CONTINUOUS\0", 11);
const std::string kDashed2("DASHED2\0", 8);

// A table nests two levels, categories and their codes. A damaged file could nest
// thousands and run the reader out of stack.
constexpr int kDeepestNesting = 16;

// The names of a table just read, in the order they were read, as SetName would have
// checked each against those before it: a search of the table for every name would
// make loading quadratic.
void refuseDuplicateNames(const std::vector<std::unique_ptr<TDDA>>& definitions,
                          std::unordered_set<std::string>& names) {
  // One set serves the whole recursion, so a code under one category clashes with the same code
  // under another. Empty names are passed over: several unnamed definitions may stand in one file.
  for (const auto& definition : definitions) {
    const std::string& name = definition->Name();
    if (!name.empty() && !names.insert(name).second)
      throw EComponentError(name + " is a duplicate component name.");
    refuseDuplicateNames(definition->Children, names);
  }
}

void saveDefinitions(vstream::Writer& writer,
                     const std::vector<std::unique_ptr<TDDA>>& definitions) {
  // SaveToStream calls back here for the children, so the lists nest in the file as the
  // definitions do in memory. A definition without children still gets an empty list, which load
  // expects after its values.
  writer.writeListBegin();
  for (const auto& definition : definitions) definition->SaveToStream(writer);
  writer.writeListEnd();
}

std::filesystem::path tableFilePath(const TVornwinRegistry& settings, const std::string& fileName) {
  return std::filesystem::path(
             win::mapPath(settings.Text(setting::directories::AreaCodeTableDirectory))) /
         fileName;
}

}  // namespace

TDDA::TDDA(TDDA* parent, TDDAList* table)
    : Linestyle(kContinuous), parent_(parent), table_(table) {}

// Only the topmost definition's own link counts, so a category handed to another table needs one
// assignment and its descendants follow.
TDDAList* TDDA::Table() const { return parent_ ? parent_->Table() : table_; }

TDDA& TDDA::AddChild() { return *Children.emplace_back(std::make_unique<TDDA>(this)); }

void TDDA::SetName(const std::string& name) {
  // Setting the present name again has to end here: the search below would find this very
  // definition and report it as a duplicate.
  if (name == name_) return;
  TDDAList* table = Table();
  // A definition outside a table, such as a fixed one while it is being made, takes any name
  // unchecked.
  if (!table) {
    name_ = name;
    return;
  }
  // An unnamed definition given an empty name has already returned, so this refuses to take the
  // name away from one that has it.
  if (name.empty()) throw EComponentError(name + " is not a valid component name.");
  ValidateRename(*this, name_, name);
  name_ = name;
}

void TDDA::ValidateRename(const TDDA& component, const std::string&, const std::string& newName) {
  // FindAreaType answers for FF and WIN too, so a table that holds those fixed definitions refuses
  // their codes here as well.
  TDDAList* table = component.Table();
  if (table && FindAreaType(*table, newName))
    throw EComponentError(newName + " is a duplicate component name.");
}

double TDDA::GetWidth(std::int32_t unit) const {
  // Width is in feet; a unit outside 0 to 7 has no factor in this lookup and gets the feet
  // unchanged.
  return unit >= 0 && unit < 8 ? Width * UnitFactors[kUnitFeet][static_cast<std::size_t>(unit)]
                               : Width;
}

// Leaves out the name, SubtractFrom and the children, so the caller has to see to those, as
// AutoAddArea does for the first two.
void TDDA::Assign(const TDDA& source) {
  Multiplier = source.Multiplier;
  Positive = source.Positive;
  AreaName = source.AreaName;
  AreaDescription = source.AreaDescription;
  // Feet, as every definition keeps it: a copy made while a metric sketch is active
  // would otherwise hold metres that the table file then passes off as feet.
  Width = source.Width;
  Height = source.Height;
  Linestyle = source.Linestyle;
  Fill = source.Fill;
  Color = source.Color;
  FillColor = source.FillColor;
  AutoDescription = source.AutoDescription;
  AutoSqft = source.AutoSqft;
  Dimension = source.Dimension;
  Hidden = source.Hidden;
}

void TDDA::loadDefinitions(vstream::Reader& reader, int depth, const std::function<TDDA&()>& add) {
  reader.readListBegin();
  while (!reader.endOfList()) {
    // Checked before add(), so no definition is created past the limit. The child list of a
    // definition at depth 16 is read at depth 17, which passes as long as that list is empty.
    if (depth > kDeepestNesting)
      throw vstream::StreamError("The area code table nests its definitions more than " +
                                 std::to_string(kDeepestNesting) + " deep.");
    add().load(reader, depth);
  }
  reader.readListEnd();
}

void TDDA::LoadFromStream(vstream::Reader& reader) { load(reader, 1); }

// The name is not checked here: the table checks the names of all it read at once.
void TDDA::load(vstream::Reader& reader, int depth) {
  // The reads must keep the order in which SaveToStream and saveValues write the fields.
  name_ = reader.readString();
  Multiplier = reader.readDouble();
  Positive = reader.readUInt8();
  AreaName = reader.readShortString(kTextWidth);
  AreaDescription = reader.readShortString(kTextWidth);
  Width = reader.readDouble();
  Height = reader.readDouble();
  Linestyle = reader.readShortString(kLinestyleWidth);
  Fill = reader.readInt16();
  Color = reader.readInt16();
  FillColor = reader.readInt16();
  AutoDescription = reader.readUInt8() != 0;
  AutoSqft = reader.readUInt8() != 0;
  Dimension = static_cast<DimensionTypes>(reader.readUInt8());
  const TDDAList* table = Table();
  // Older layouts lack the last fields: a version 2 file has Hidden but no SubtractFrom. Without a
  // table the newest layout is assumed, the one SaveToStream writes.
  const std::int32_t version = table ? table->CodeTableVersion : kAreaCodeTableVersion;
  if (version >= 2) Hidden = reader.readUInt8() != 0;
  if (version >= 3) SubtractFrom = reader.readString();
  loadDefinitions(reader, depth + 1, [this]() -> TDDA& { return AddChild(); });
}

void TDDA::saveValues(vstream::Writer& writer) const {
  writer.writeDouble(Multiplier);
  writer.writeUInt8(Positive);
  writer.writeShortString(AreaName, kTextWidth);
  writer.writeShortString(AreaDescription, kTextWidth);
  writer.writeDouble(Width);
  writer.writeDouble(Height);
  writer.writeShortString(Linestyle, kLinestyleWidth);
  writer.writeInt16(Fill);
  writer.writeInt16(Color);
  writer.writeInt16(FillColor);
  writer.writeUInt8(AutoDescription);
  writer.writeUInt8(AutoSqft);
  writer.writeUInt8(Dimension);
  writer.writeUInt8(Hidden);
}

// The name, SubtractFrom and children are the definition's own even when SavedDefaults supplies
// the other values. The layout is the newest whatever version was read, so a header before it must
// say kAreaCodeTableVersion.
void TDDA::SaveToStream(vstream::Writer& writer) const {
  writer.writeString(name_);
  (SavedDefaults ? *SavedDefaults : *this).saveValues(writer);
  writer.writeString(SubtractFrom);
  saveDefinitions(writer, Children);
}

// Counts the definition itself: 1 for a category, 2 for a code under it. DefineProperties adds one
// for the children, so a list streamed by itself meets the same nesting limit as one in the file.
int TDDA::depth() const {
  int levels = 1;
  for (const TDDA* above = parent_; above; above = above->parent_) ++levels;
  return levels;
}

void TDDA::DefineProperties(vstream::Filer& filer) {
  filer.DefineProperty(
      "list",
      [this](vstream::Reader& reader) {
        loadDefinitions(reader, depth() + 1, [this]() -> TDDA& { return AddChild(); });
      },
      [this](vstream::Writer& writer) { saveDefinitions(writer, Children); }, !Children.empty());
}

TDDAList::TDDAList(const ProgramState& state)
    : State(state),
      ProgramFolder(vorn::ProgramFolder()),
      Header(std::make_unique<TVersionInfo>()) {}

TDDA& TDDAList::AddCategory() {
  return *Categories.emplace_back(std::make_unique<TDDA>(nullptr, this));
}

// Clearing comes first because SetName checks against the whole table: a GLA left over would make
// the first category throw. FF and WIN lie outside Categories and stay as they are.
void TDDAList::LoadDefaults() {
  struct Category {
    const char* code;
    const char* description;
    const char* name;
    double width;
    bool floors;
  };
  static constexpr std::array<Category, 9> kCategories = {{
      {"GLA", "Gross Living Area", "First Floor", 0.33, true},
      {"GBA", "Gross Building Area", "First Floor", 0.5, true},
      {"BSMT", "Basement", "Basement", 0.33, false},
      {"P/P", "Porch/Patio", "Porch", 0, false},
      {"GAR", "Garage/Carport", "Garage", 0.33, false},
      {"LAND", "Land", "Land", 0.25, false},
      {"SITE", "Site Plan", "Subject Site", 0.25, false},
      {"OTH", "Other", "Storage", 0.25, false},
      {"NCA", "Non-Calculated Area", "Non-Calculated Area", 0.25, false},
  }};
  static constexpr std::array<const char*, 10> kFloors = {
      "First Floor", "Second Floor",  "Third Floor",  "Fourth Floor", "Fifth Floor",
      "Sixth Floor", "Seventh Floor", "Eighth Floor", "Ninth Floor",  "Tenth Floor"};
  auto fill = [](TDDA& definition, const Category& c, const char* name) {
    definition.Positive = 1;
    definition.AreaDescription = c.description;
    definition.AreaName = name;
    definition.Width = c.width;
  };
  Categories.clear();
  for (const Category& c : kCategories) {
    TDDA& category = AddCategory();
    category.SetName(c.code);
    fill(category, c, c.name);
    if (!c.floors) continue;
    for (std::size_t floor = 0; floor < kFloors.size(); ++floor) {
      TDDA& child = category.AddChild();
      // The tenth floor takes the digit 0 to keep codes one digit long: floor 0 gives GLA1, floor
      // 9 gives (9 + 1) % 10 = 0 and so GLA0.
      child.SetName(c.code + std::to_string((floor + 1) % 10));
      fill(child, c, kFloors[floor]);
    }
  }
  // Set by position: index 3 is P/P, so a change to the order of kCategories has to be carried
  // over to these two lines.
  Categories[3]->Linestyle = kDashed2;
  Categories[kSiteCategory]->Dimension = dtMetes;
}

void TDDAList::LoadFromFile() {
  if (FileName.empty()) {
    Categories.clear();
    return;
  }
  std::filesystem::path path = tableFilePath(*State.VornwinRegistry, FileName);
  if (!std::filesystem::exists(path)) {
    LoadDefaults();
    SaveToFile();
    return;
  }
  // Read into a table of its own, so that a damaged file leaves this one whole.
  TDDAList loaded(State);
  loaded.FileName = FileName;
  vstream::MemoryStream stream(vstream::loadFile(path));
  vstream::Reader reader(stream);
  loaded.Header->ReadHeader(reader);
  // Without the signature the bytes just read were already definitions, so the stream goes back to
  // its start and the file is read as version 0, under a fresh header.
  if (loaded.Header->Signature != kStreamSignature) {
    loaded.Header = std::make_unique<TVersionInfo>();
    stream.seek(0);
    loaded.CodeTableVersion = 0;
  } else {
    loaded.CodeTableVersion = loaded.Header->FileVersion;
  }
  loaded.LoadFromStream(reader);
  Header = std::move(loaded.Header);
  ResetToDefaults = loaded.ResetToDefaults;
  CodeTableVersion = loaded.CodeTableVersion;
  Categories = std::move(loaded.Categories);
  // The categories still point to the local table, which ends with this call. Their codes reach
  // the table through them and need no change.
  for (auto& category : Categories) category->table_ = this;
  // The definitions just read give way to the defaults. The file is not rewritten here and keeps
  // its 1 until the next SaveToFile.
  if (ResetToDefaults == 1) {
    LoadDefaults();
    ResetToDefaults = 0;
  }
}

void TDDAList::SaveToFile() {
  if (FileName.empty()) return;
  Header->StampModifiedBy();
  Header->StampModified();
  Header->FileType = kAreaCodeTableFileType;
  Header->FileVersion = kAreaCodeTableVersion;
  vstream::AtomicFile file(tableFilePath(*State.VornwinRegistry, FileName));
  vstream::Writer writer(file.stream());
  Header->WriteHeader(writer);
  SaveToStream(writer);
  // Comes last, so an exception while writing leaves the file uncommitted.
  file.commit();
}

void TDDAList::LoadFromStream(vstream::Reader& reader) {
  // CodeTableVersion must already be that of the stream: before version 4 the list starts at once,
  // with no flag ahead of it.
  ResetToDefaults = CodeTableVersion >= 4 ? reader.readUInt8() : 0;
  TDDA::loadDefinitions(reader, 1, [this]() -> TDDA& { return AddCategory(); });
  std::unordered_set<std::string> names;
  refuseDuplicateNames(Categories, names);
}

void TDDAList::SaveToStream(vstream::Writer& writer) const {
  writer.writeUInt8(ResetToDefaults);
  saveDefinitions(writer, Categories);
}

bool TDDAList::IsInCategory(int index, const TDDA& definition) const {
  if (index < 0 || static_cast<std::size_t>(index) >= Categories.size()) return false;
  TDDA& category = *Categories[static_cast<std::size_t>(index)];
  // The walk below visits what lies under the category but not the category itself, hence this
  // comparison. Both go by address, not by name.
  bool found = &category == &definition;
  ForEachAreaDefinition(category, [&](TDDA& d) { found = found || &d == &definition; });
  return found;
}

void TDDAList::AutoAddArea(const std::string& code, const std::string& name,
                           const std::string& description) {
  if (FindAreaType(*this, code)) return;
  auto describe = [&](TDDA& definition) {
    definition.SetName(code);
    definition.AreaName = vstream::cutToCharacters(name, kTextWidth);
    definition.AreaDescription = vstream::cutToCharacters(description, kTextWidth);
  };
  bool added = false;
  std::size_t categories = Categories.size();
  for (std::size_t i = 0; i < categories; ++i) {
    TDDA& category = *Categories[i];
    // The code goes under a category whose name it begins with: GLA11 lands under GLA, while XYZ
    // matches no default category and becomes one of its own.
    if (!code.starts_with(category.Name())) continue;
    TDDA& child = category.AddChild();
    // Must precede describe, as Assign would overwrite the new name and description with the
    // category's.
    child.Assign(category);
    child.SubtractFrom = category.SubtractFrom;
    describe(child);
    added = true;
  }
  if (added) return;
  TDDA& category = AddCategory();
  category.Positive = 1;
  describe(category);
}

TDDA* FindAreaType(TDDAList& table, const std::string& code) {
  if (code == "FF") return table.FreeFormAreaType.get();
  if (code == "WIN") return table.WindowAreaType.get();
  TDDA* found = nullptr;
  ForEachAreaDefinition(table, [&](TDDA& d) {
    if (d.Name() == code) found = &d;
  });
  return found;
}

// Answers are kept from the first time a code is asked for, so a code added to the table later is
// still reported as it was then. Without a table no code is known.
bool KnownAreaCodes::contains(const std::string& code) {
  if (last_ && last_->first == code) return last_->second;
  const auto [entry, added] = known_.try_emplace(code);
  if (added) entry->second = table_ && FindAreaType(*table_, code);
  last_ = &*entry;
  return entry->second;
}

// Children come before their parent, and the definition passed in is not visited. The visitor must
// not add or remove children, since the loops run over those same vectors.
void ForEachAreaDefinition(TDDA& definition, const std::function<void(TDDA&)>& visit) {
  for (auto& child : definition.Children) {
    ForEachAreaDefinition(*child, visit);
    visit(*child);
  }
}

void ForEachAreaDefinition(TDDAList& table, const std::function<void(TDDA&)>& visit) {
  for (auto& category : table.Categories) {
    ForEachAreaDefinition(*category, visit);
    visit(*category);
  }
}

namespace {

void visitInOrder(const TDDA& definition, int category,
                  const std::function<void(const TDDA&, int)>& visit) {
  visit(definition, category);
  for (const auto& child : definition.Children) visitInOrder(*child, category, visit);
}

}  // namespace

void ForEachDefinitionInOrder(const TDDAList& table,
                              const std::function<void(const TDDA&, int category)>& visit) {
  for (std::size_t index = 0; index < table.Categories.size(); ++index)
    visitInOrder(*table.Categories[index], static_cast<int>(index), visit);
}

std::string AreaCodeFromNumber(int number) {
  static const std::array<const char*, 29> kCodes = {
      "GLA1", "GLA2", "GLA3", "GLA4", "GLA5", "GLA6", "GLA7", "GLA8", "GLA9", "GLA0",
      "GBA1", "GBA2", "GBA3", "GBA4", "GBA5", "GBA6", "GBA7", "GBA8", "GBA9", "GBA0",
      "BSMT", "P/P",  "GAR",  "LAND", "SITE", "OTH",  "NCA",  "FF",   "WIN"};
  // Numbers start at 1: 1 is GLA1, 10 is GLA0, 21 is BSMT and 29 is WIN; 0 and 30 throw.
  if (number < 1 || number > static_cast<int>(kCodes.size())) throw ERangeError();
  return kCodes[static_cast<std::size_t>(number - 1)];
}

TDDA* FreeFormDefinition(const ProgramState& state) {
  return state.DDAList ? state.DDAList->FreeFormAreaType.get() : nullptr;
}

}  // namespace vorn
