// The handheld converter reads the table file the program writes, and writes it back
// byte for byte: the program's defaults with an entry that uses every field.

#include <gtest/gtest.h>

#include "app/model/area_code_table.h"
#include "app/model/code_table/tests/code_table_folder.h"
#include "handheld/definitions/area_code_table_record.h"
#include "handheld/lists/wide_text.h"
#include "platform/stream/streams.h"

namespace vorn {
namespace {

class HandheldReader : public CodeTableFolder {};

TEST_F(HandheldReader, ReadsAndRewritesTheProgramsFile) {
  table.LoadDefaults();
  // The new entry joins the end of the first category's children, which is where back() looks for
  // it among the records read.
  TDDA& shed = table.Categories[0]->AddChild();
  shed.SetName("SHED");
  // A quarter has an exact binary form, so the value read back can be compared with plain
  // equality.
  shed.Multiplier = 0.25;
  shed.Positive = 2;
  shed.AreaName = "Garden Shed";
  shed.Linestyle = "DASHDOT";
  shed.Fill = 6;
  shed.Color = 9003;
  shed.Dimension = dtAzimuth;
  shed.Hidden = true;
  shed.SubtractFrom = "GLA";
  table.SaveToFile();

  const std::filesystem::path file = root / kAreaCodeTableFile;
  pvfiles::AreaCodeTableRecord read;
  {
    pvfiles::HandheldFileReader in;
    in.SetFileName(pvfiles::Utf8ToUtf16(file.string()).c_str());
    ASSERT_TRUE(in.Open());
    ASSERT_TRUE(read.Read(in));
  }
  // Stops the test on a mismatch, before the first category is indexed below.
  ASSERT_EQ(read.Children.size(), table.Categories.size());
  const pvfiles::AreaDefinitionRecord& got = read.Children[0].Children.back();
  EXPECT_STREQ(got.AreaCode.Text(), "SHED");
  EXPECT_EQ(got.Multiplier, 0.25);
  EXPECT_EQ(got.CalcType, 2);
  // Element 0 holds the text's length: "Garden Shed" is 6 + 1 + 4 = 11 characters.
  EXPECT_EQ(got.AreaName[0], 11);
  EXPECT_EQ(got.FillPattern, 6);
  EXPECT_EQ(got.LineColor, 9003);
  EXPECT_EQ(got.DimensionType, dtAzimuth);
  EXPECT_EQ(got.Hidden, 1);
  EXPECT_STREQ(got.SubtractFrom.Text(), "GLA");

  const std::filesystem::path copy = root / "copy.dat";
  {
    pvfiles::HandheldFileWriter out;
    out.SetFileName(pvfiles::Utf8ToUtf16(copy.string()).c_str());
    ASSERT_TRUE(out.Open());
    ASSERT_TRUE(read.Write(out));
    // Closed before the copy is loaded, so a failure to finish the file shows here and not as a
    // difference in bytes.
    ASSERT_TRUE(out.Close());
  }
  // Also covers what no check above names, such as the line style.
  EXPECT_EQ(vstream::loadFile(copy), vstream::loadFile(file));
}

}  // namespace
}  // namespace vorn
