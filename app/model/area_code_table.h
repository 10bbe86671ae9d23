#pragma once
// The area code table: how an area of each code ("GLA", "GAR", ...) is named, counted
// and drawn. Nine top-level definitions (the categories) own their child definitions;
// the table is loaded from and saved to VNWDDA1.DAT.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/model/version_header.h"
#include "platform/stream/filer.h"

namespace vorn {

enum DimensionTypes : std::uint8_t {
  dtFeet,
  dtMetes,
  dtAzimuth,
  dtRadians,
  dtEnumerated,
  dtArcLength,
  dtCircle
};

// Category indexes the totals, the size computation and the site-plan test ask for.
inline constexpr int kLivingCategory = 0;
inline constexpr int kBuildingCategory = 1;
inline constexpr int kLandCategory = 5;
inline constexpr int kSiteCategory = 6;
inline constexpr int kNonCalculatedCategory = 8;

inline constexpr const char* kAreaCodeTableFile = "VNWDDA1.DAT";
inline constexpr std::uint8_t kAreaCodeTableFileType = 5;
inline constexpr std::uint8_t kAreaCodeTableVersion = 4;

struct ProgramState;
class TDDAList;

class TDDA {
 public:
  // A definition owned by a category, by the table or (with both null) by nobody.
  explicit TDDA(TDDA* parent = nullptr, TDDAList* table = nullptr);
  TDDA(const TDDA&) = delete;
  TDDA& operator=(const TDDA&) = delete;

  const std::string& Name() const { return name_; }
  // Raises EComponentError for an empty name of an owned definition and for a name
  // that the definition's table already holds.
  void SetName(const std::string& name);
  // The owner's check of a definition of the table taking a new name: EComponentError
  // when a definition of that name is already anywhere in the table.
  static void ValidateRename(const TDDA& component, const std::string& oldName,
                             const std::string& newName);
  // The width in the unit of measure given (a sketch's).
  double GetWidth(std::int32_t unit) const;
  // The values, not the name, SubtractFrom or the children; the width stays in feet.
  void Assign(const TDDA& source);
  TDDA& AddChild();
  TDDAList* Table() const;

  // Reading follows the CodeTableVersion of the definition's table.
  void LoadFromStream(vstream::Reader& reader);
  void SaveToStream(vstream::Writer& writer) const;
  // Adds the children to the definition's component stream as the property "list"; the
  // table file does not use it.
  void DefineProperties(vstream::Filer& filer);

  double Multiplier = 1.0;
  std::uint8_t Positive = 0;
  std::string AreaName;         // at most 20 characters
  std::string AreaDescription;  // at most 20 characters
  double Width = 0.33;          // feet
  double Height = 0.5;
  std::string Linestyle;  // at most 32 characters
  std::int16_t Fill = 9001;
  std::int16_t Color = 0;
  std::int16_t FillColor = 0;
  bool AutoDescription = false;
  bool AutoSqft = false;
  DimensionTypes Dimension = dtFeet;
  bool Hidden = false;
  std::string SubtractFrom;
  // The values before a change meant to last until the program ends; the table file
  // keeps receiving these.
  std::unique_ptr<TDDA> SavedDefaults;
  std::vector<std::unique_ptr<TDDA>> Children;

 private:
  friend class TDDAList;
  // Each definition of a list, at the depth of nesting given (categories at 1).
  static void loadDefinitions(vstream::Reader& reader, int depth,
                              const std::function<TDDA&()>& add);
  void load(vstream::Reader& reader, int depth);
  int depth() const;
  void saveValues(vstream::Writer& writer) const;
  std::string name_;
  TDDA* parent_;
  TDDAList* table_;
};

class TDDAList {
 public:
  // The table of the program whose state it is given: its file lies in the folder the
  // state's settings name.
  explicit TDDAList(const ProgramState& state);
  TDDAList(const TDDAList&) = delete;
  TDDAList& operator=(const TDDAList&) = delete;

  TDDA& AddCategory();
  void LoadDefaults();
  // Reads the table file, or writes the default table when there is none. A file
  // that cannot be read whole raises and leaves the table as it was.
  void LoadFromFile();
  void SaveToFile();
  void LoadFromStream(vstream::Reader& reader);
  void SaveToStream(vstream::Writer& writer) const;
  bool IsInCategory(int index, const TDDA& definition) const;
  // Adds a definition for a code the table does not know: under every category whose
  // name begins the code, or else as a new category.
  void AutoAddArea(const std::string& code, const std::string& name,
                   const std::string& description);

  const ProgramState& State;
  std::string FileName;
  std::string ProgramFolder;
  std::unique_ptr<TVersionInfo> Header;
  std::uint8_t ResetToDefaults = 0;
  // The version of the file being read: the stream holds no field the older versions
  // lacked. Each LoadFromFile sets it.
  std::int32_t CodeTableVersion = kAreaCodeTableVersion;
  std::vector<std::unique_ptr<TDDA>> Categories;
  // The main window's two fixed definitions outside the categories, returned for the
  // codes "FF" and "WIN"; none until CreateFixedAreaTypes makes them.
  std::unique_ptr<TDDA> FreeFormAreaType;
  std::unique_ptr<TDDA> WindowAreaType;
};

// "FF" and "WIN" give the fixed definitions; any other code the table's definition of
// exactly that name (the last one in the order of ForEachAreaDefinition), or none.
TDDA* FindAreaType(TDDAList& table, const std::string& code);
// The free-form lines' fixed definition of the state's area code table; none before the
// table and its fixed definitions are made.
TDDA* FreeFormDefinition(const ProgramState& state);

// Whether the table (none: no table) has a definition of each code, each code looked up
// once: a page's many areas share a few codes, and the table does not change while a page
// is read.
class KnownAreaCodes {
 public:
  explicit KnownAreaCodes(TDDAList* table) : table_(table) {}
  bool contains(const std::string& code);

 private:
  TDDAList* table_;
  std::unordered_map<std::string, bool> known_;
  // The entry asked for last: the areas of a page mostly come with one code after another.
  const std::pair<const std::string, bool>* last_ = nullptr;
};
// Every definition below the component, children before their parent.
void ForEachAreaDefinition(TDDAList& table, const std::function<void(TDDA&)>& visit);
void ForEachAreaDefinition(TDDA& definition, const std::function<void(TDDA&)>& visit);
// Every definition of the table in the order the table shows it: each category, then its
// definitions depth first, parents before their children; with the index of the category
// each lies under. The area summaries, the calculated areas and the data items walk it.
void ForEachDefinitionInOrder(const TDDAList& table,
                              const std::function<void(const TDDA&, int category)>& visit);
// The code of a numeric area type of older sketch files (1 to 29); ERangeError otherwise.
std::string AreaCodeFromNumber(int number);

}  // namespace vorn
