// Loading, resetting and saving the area code table, lookups and added codes, and the codes
// of older area types.

#include "app/model/area_code_table.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/model/code_table/tests/code_table_folder.h"
#include "app/model/exceptions.h"
#include "platform/stream/streams.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Exercises the area code table through real files in the test's folder, with a helper that lists
// the codes children first. Some tests let the table write its own file; others put together
// headerless files field by field to get old layouts, duplicates, deep nesting or a great many
// codes. The failure tests share one pattern: a second table gets the code KEEP, its load has to
// throw, and KEEP has to be all it still holds. The remaining tests cover lookups, added codes,
// the walk in order, the streamed property and the numbers of older area types.
class AreaCodeTable : public CodeTableFolder {
 protected:
  std::filesystem::path file() const { return root / kAreaCodeTableFile; }
  static std::vector<std::string> codes(TDDAList& table) {
    std::vector<std::string> names;
    ForEachAreaDefinition(table, [&](TDDA& d) { names.push_back(d.Name()); });
    return names;
  }
};

TEST_F(AreaCodeTable, AMissingFileIsWrittenWithTheDefaultTable) {
  win::clearRecordedMessageBoxes();
  table.LoadFromFile();
  EXPECT_TRUE(win::recordedMessageBoxes().empty());
  ASSERT_EQ(table.Categories.size(), 9u);
  EXPECT_EQ(table.Categories[0]->Children.size(), 10u);
  // The tenth floor is the last child, though its code ends in 0.
  EXPECT_EQ(table.Categories[0]->Children[9]->Name(), "GLA0");
  EXPECT_EQ(table.Categories[3]->Linestyle, std::string("DASHED2\0", 8));
  EXPECT_EQ(table.Categories[kSiteCategory]->Dimension, dtMetes);
  EXPECT_EQ(table.Header->FileType, 5);
  EXPECT_EQ(table.Header->FileVersion, 4);
  std::vector<std::uint8_t> golden = vstream::loadFile(
      std::filesystem::path(VORN_SOURCE_DIR) / "app/model/code_table/tests/data/vnwdda1.dat");
  // Compared byte for byte, so a change to the field order, a text width, the version or a default
  // value shows up here and calls for a new data file.
  EXPECT_EQ(vstream::loadFile(file()), golden);

  // A second table takes the path for an existing file, so what was written is also proved
  // readable.
  TDDAList again(state);
  again.FileName = kAreaCodeTableFile;
  again.LoadFromFile();
  EXPECT_EQ(codes(again), codes(table));
  EXPECT_EQ(again.Categories[1]->Children[0]->AreaName, "First Floor");
  EXPECT_EQ(again.Categories[1]->Width, 0.5);
}

TEST_F(AreaCodeTable, AHeaderlessFileReadsAsVersionZero) {
  vstream::MemoryStream stream;
  vstream::Writer writer(stream);
  // The list opens the file, with no header and no reset flag before it, so the signature check
  // fails and the reader starts over at byte 0.
  writer.writeListBegin();
  writer.writeString("OLD");
  writer.writeDouble(2.0);
  writer.writeUInt8(1);
  writer.writeShortString("Old Name", 20);
  writer.writeShortString("Old Area", 20);
  for (double d : {0.25, 0.5}) writer.writeDouble(d);
  writer.writeShortString("CONTINUOUS", 32);
  for (std::int16_t v : {9001, 1, 2}) writer.writeInt16(v);
  // AutoDescription, AutoSqft and Dimension, whose 1 is read as dtMetes. The child list follows
  // directly: version 0 has neither Hidden nor SubtractFrom.
  for (std::uint8_t b : {0, 1, 1}) writer.writeUInt8(b);
  writer.writeListBegin();
  writer.writeListEnd();
  writer.writeListEnd();
  vstream::saveAtomically(file(), stream.bytes());
  table.LoadFromFile();
  EXPECT_EQ(table.CodeTableVersion, 0);
  ASSERT_EQ(codes(table), std::vector<std::string>{"OLD"});
  EXPECT_EQ(table.Categories[0]->Multiplier, 2.0);
  EXPECT_EQ(table.Categories[0]->Dimension, dtMetes);
  // The header that failed the check was replaced by a new one, which carries the signature.
  EXPECT_EQ(table.Header->Signature, kStreamSignature);
}

TEST_F(AreaCodeTable, ResetToDefaultsLoadsTheDefaultTable) {
  table.LoadDefaults();
  // No default category name begins XYZ, so this makes a tenth category. Back at nine after
  // loading, the table shows that the file's own definitions were dropped.
  table.AutoAddArea("XYZ", "Shed", "Shed");
  table.ResetToDefaults = 1;
  table.SaveToFile();
  TDDAList loaded(state);
  loaded.FileName = kAreaCodeTableFile;
  loaded.LoadFromFile();
  EXPECT_EQ(loaded.Categories.size(), 9u);
  // Cleared in the loaded table, so that saving it does not ask for another reset.
  EXPECT_EQ(loaded.ResetToDefaults, 0);
}

TEST_F(AreaCodeTable, ADamagedFileLeavesTheTableWhole) {
  table.LoadDefaults();
  table.SaveToFile();
  std::vector<std::uint8_t> bytes = vstream::loadFile(file());
  // Half the bytes keep the start of the file but cut the definitions short, so the load fails
  // after it has begun filling its separate table.
  bytes.resize(bytes.size() / 2);
  vstream::saveAtomically(file(), bytes);
  TDDAList loaded(state);
  loaded.FileName = kAreaCodeTableFile;
  loaded.AutoAddArea("KEEP", "Kept", "Kept");
  EXPECT_THROW(loaded.LoadFromFile(), vstream::StreamError);
  EXPECT_EQ(codes(loaded), std::vector<std::string>{"KEEP"});
}

TEST_F(AreaCodeTable, LookupsAndAddedCodes) {
  table.LoadDefaults();
  EXPECT_EQ(FindAreaType(table, "FF"), table.FreeFormAreaType.get());
  EXPECT_EQ(FindAreaType(table, "WIN"), table.WindowAreaType.get());
  // Codes are compared with their case.
  EXPECT_EQ(FindAreaType(table, "gla"), nullptr);
  EXPECT_EQ(FindAreaType(table, "GAR"), table.Categories[4].get());

  table.AutoAddArea("GLA11", "Attic Room With A Long Name", "Living");
  // Two digits are no obstacle, as only the category's name has to match the start. The code
  // becomes the eleventh child of GLA, takes its width of 0.33, and has its name cut to 20
  // characters.
  TDDA* added = FindAreaType(table, "GLA11");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added, table.Categories[0]->Children.back().get());
  EXPECT_EQ(added->AreaName, "Attic Room With A Lo");
  EXPECT_EQ(added->Width, 0.33);
  EXPECT_TRUE(table.IsInCategory(0, *added));
  table.AutoAddArea("XYZ", "Shed", "Outbuilding");
  EXPECT_EQ(table.Categories.back()->Name(), "XYZ");
  EXPECT_EQ(table.Categories.back()->Positive, 1);
  EXPECT_TRUE(table.IsInCategory(kNonCalculatedCategory, *table.Categories[8]));
  // With XYZ the table has ten categories, indexes 0 to 9, so 10 is the first one out of range and
  // gives false instead of failing.
  EXPECT_FALSE(table.IsInCategory(10, *added));

  try {
    table.Categories[2]->SetName("GLA1");
    FAIL();
  } catch (const EComponentError& e) {
    EXPECT_STREQ(e.what(), "GLA1 is a duplicate component name.");
  }
  EXPECT_THROW(table.Categories[2]->SetName(""), EComponentError);
  // Both refusals throw before the name is assigned, so the old one stands.
  EXPECT_EQ(table.Categories[2]->Name(), "BSMT");
}

// The table's order walks each category, then its codes depth first with a code nested
// under another right after it, each under the index of its category; the walk that
// lists children first meets every definition too.
TEST_F(AreaCodeTable, TheWalkInOrderGivesParentsBeforeTheirChildren) {
  table.LoadDefaults();
  // Puts a third level under GLA1. The walk must then give GLA, GLA1, GLA1X, GLA2; a walk by
  // levels would put GLA2 before GLA1X.
  TDDA& nested = table.Categories[0]->Children.front()->AddChild();
  nested.SetName("GLA1X");
  std::vector<std::pair<std::string, int>> walked;
  ForEachDefinitionInOrder(table, [&](const TDDA& definition, int category) {
    walked.emplace_back(definition.Name(), category);
  });
  ASSERT_GE(walked.size(), 4u);
  EXPECT_EQ(walked[0], std::make_pair(std::string("GLA"), 0));
  EXPECT_EQ(walked[1], std::make_pair(table.Categories[0]->Children[0]->Name(), 0));
  EXPECT_EQ(walked[2], std::make_pair(std::string("GLA1X"), 0));
  EXPECT_EQ(walked[3], std::make_pair(table.Categories[0]->Children[1]->Name(), 0));
  EXPECT_EQ(walked.size(), codes(table).size());
  for (const auto& [name, category] : walked) {
    const TDDA* definition = FindAreaType(table, name);
    ASSERT_NE(definition, nullptr) << name;
    EXPECT_TRUE(table.IsInCategory(category, *definition)) << name;
  }
  // Ends in the last category, so the index has moved along with the walk.
  EXPECT_EQ(walked.back().second, static_cast<int>(table.Categories.size()) - 1);
}

// The values of a definition record of a headerless (version 0) file, before its
// list of children.
void writeDefinitionValues(vstream::Writer& writer, const std::string& name) {
  writer.writeString(name);
  writer.writeDouble(1.0);
  writer.writeUInt8(1);
  writer.writeShortString(name, 20);
  writer.writeShortString(name, 20);
  for (double d : {0.33, 0.5}) writer.writeDouble(d);
  writer.writeShortString("CONTINUOUS", 32);
  for (std::int16_t v : {9001, 0, 0}) writer.writeInt16(v);
  for (std::uint8_t b : {0, 0, 0}) writer.writeUInt8(b);
}

// One category holding the codes after it, or, nested, each code inside the one before.
void saveCodes(const std::filesystem::path& path, int count, bool nested) {
  vstream::MemoryStream stream;
  vstream::Writer writer(stream);
  writer.writeListBegin();
  if (nested) {
    for (int i = 0; i < count; ++i) {
      writeDefinitionValues(writer, "C" + std::to_string(i));
      writer.writeListBegin();
    }
    // The innermost list is closed at once and so is empty; each further end closes the list of
    // the definition one level up.
    for (int i = 0; i < count; ++i) writer.writeListEnd();
  } else {
    writeDefinitionValues(writer, "C0");
    writer.writeListBegin();
    for (int i = 1; i < count; ++i) {
      writeDefinitionValues(writer, "C" + std::to_string(i));
      writer.writeListBegin();
      writer.writeListEnd();
    }
    writer.writeListEnd();
  }
  writer.writeListEnd();
  vstream::saveAtomically(path, stream.bytes());
}

TEST_F(AreaCodeTable, ManyCodesLoadAndADuplicateAmongThemIsRefused) {
  saveCodes(file(), 5000, false);
  table.LoadFromFile();
  ASSERT_EQ(table.Categories.size(), 1u);
  EXPECT_EQ(table.Categories[0]->Children.size(), 4999u);
  EXPECT_EQ(FindAreaType(table, "C4999"), table.Categories[0]->Children.back().get());

  vstream::MemoryStream stream;
  vstream::Writer writer(stream);
  writer.writeListBegin();
  // The repeated name is at category level and not next to its twin, so the check has to remember
  // more than the previous name.
  for (const char* name : {"GLA", "GAR", "GLA"}) {
    writeDefinitionValues(writer, name);
    writer.writeListBegin();
    writer.writeListEnd();
  }
  writer.writeListEnd();
  vstream::saveAtomically(file(), stream.bytes());
  TDDAList loaded(state);
  loaded.FileName = kAreaCodeTableFile;
  loaded.AutoAddArea("KEEP", "Kept", "Kept");
  try {
    loaded.LoadFromFile();
    FAIL();
  } catch (const EComponentError& e) {
    EXPECT_STREQ(e.what(), "GLA is a duplicate component name.");
  }
  EXPECT_EQ(codes(loaded), std::vector<std::string>{"KEEP"});
}

// Sixteen levels load; a file nested 20,000 deep is refused before it runs the reader
// out of stack, and leaves the table as it was.
TEST_F(AreaCodeTable, NestingBeyondSixteenLevelsIsRefused) {
  saveCodes(file(), 16, true);
  table.LoadFromFile();
  const TDDA* deepest = table.Categories.at(0).get();
  // Fifteen steps lead from C0 at level 1 to C15 at level 16.
  for (int level = 1; level < 16; ++level) deepest = deepest->Children.at(0).get();
  EXPECT_EQ(deepest->Name(), "C15");

  saveCodes(file(), 20000, true);
  TDDAList loaded(state);
  loaded.FileName = kAreaCodeTableFile;
  loaded.AutoAddArea("KEEP", "Kept", "Kept");
  EXPECT_THROW(loaded.LoadFromFile(), vstream::StreamError);
  EXPECT_EQ(codes(loaded), std::vector<std::string>{"KEEP"});
}

// A definition streamed as a component carries its children as the property "list";
// one without children writes no property at all.
TEST_F(AreaCodeTable, ChildrenStreamAsTheListProperty) {
  table.LoadDefaults();
  vstream::MemoryStream stream;
  vstream::Writer writer(stream);
  // GLA has ten codes and BSMT none, so just one property should reach the stream.
  for (int category : {0, 2}) {
    vstream::PropertyWriter properties(writer);
    table.Categories[category]->DefineProperties(properties);
  }
  stream.seek(0);
  vstream::Reader reader(stream);
  const std::string name = reader.readString();
  EXPECT_EQ(name, "list");
  // Belongs to no table, so its children are read in the newest layout, the one they were written
  // in, and their names are not checked.
  TDDA copy;
  vstream::PropertyReader properties(reader, name);
  copy.DefineProperties(properties);
  ASSERT_TRUE(properties.Found());
  EXPECT_EQ(stream.position(), stream.size()) << "the basement wrote nothing";
  ASSERT_EQ(copy.Children.size(), 10u);
  EXPECT_EQ(copy.Children[1]->Name(), "GLA2");
  EXPECT_EQ(copy.Children[1]->AreaName, "Second Floor");
  EXPECT_EQ(copy.Children[9]->Name(), "GLA0");

  // A property of another name must leave the definition alone. The stream is already at its end,
  // so nothing could be read here anyway.
  vstream::PropertyReader other(reader, "Items");
  TDDA none;
  none.DefineProperties(other);
  EXPECT_FALSE(other.Found());
  EXPECT_TRUE(none.Children.empty());
}

TEST(AreaCodeNumbers, MapOlderAreaTypes) {
  // Checks both ends of the range, 1 and 29, the last GBA floor at 20, and the first number
  // outside on each side.
  EXPECT_EQ(AreaCodeFromNumber(1), "GLA1");
  EXPECT_EQ(AreaCodeFromNumber(20), "GBA0");
  EXPECT_EQ(AreaCodeFromNumber(29), "WIN");
  EXPECT_THROW(AreaCodeFromNumber(30), ERangeError);
  EXPECT_THROW(AreaCodeFromNumber(0), ERangeError);
}

}  // namespace
}  // namespace vorn
