// The partner's file number asked from ddeclient serving "qzv" as the partner would.

#include <gtest/gtest.h>

#include "app/integration/partner_file_number.h"
#include "app/ui/tests/ui_fixture.h"
#include "platform/dde/tests/child_process.h"

namespace vorn {
namespace {

class PartnerFileNumberTest : public ProgramFixture {
 protected:
  // The partner serving the topic "Sketch" with the file number; what asking returned.
  std::string askPartnerServing(const std::string& fileNo) {
    dde::testing::Child partner(
        DDECLIENT, {"--folder", QString::fromStdString(ddeFolder.string()), "--serve", "qzv",
                    "Sketch", "3000", "FileNo", QString::fromStdString(fileNo)});
    EXPECT_TRUE(partner.waitForLine("serving"));
    std::string received = "not asked";
    SorvaneSetSketchFileName("Sketch", received);
    const std::string served = partner.finish();
    EXPECT_NE(served.find("request FileNo"), std::string::npos) << served;
    return received;
  }
};

TEST_F(PartnerFileNumberTest, TheNumberIsReadUpToItsZeroAndKept) {
  EXPECT_EQ(askPartnerServing("12345"), "12345");
  EXPECT_EQ(PartnerFileNo, "12345");
  EXPECT_TRUE(PartnerFileNoReceived);

  const std::string longNumber(200, '7');
  EXPECT_EQ(askPartnerServing(longNumber), longNumber.substr(0, 150));
  EXPECT_EQ(PartnerFileNo, longNumber.substr(0, 150));
}

TEST_F(PartnerFileNumberTest, WithoutAPartnerTheNumberIsEmpty) {
  PartnerFileNoReceived = true;
  std::string received = "old";
  SorvaneSetSketchFileName("Sketch", received);
  EXPECT_EQ(received, "");
  EXPECT_EQ(PartnerFileNo, "");
  EXPECT_FALSE(PartnerFileNoReceived);

  // A partner that serves another topic refuses the conversation.
  dde::testing::Child partner(DDECLIENT, {"--folder", QString::fromStdString(ddeFolder.string()),
                                          "--serve", "qzv", "Other", "2000", "FileNo", "12345"});
  ASSERT_TRUE(partner.waitForLine("serving"));
  SorvaneSetSketchFileName("Sketch", received);
  EXPECT_EQ(received, "");
  EXPECT_FALSE(PartnerFileNoReceived);
  partner.finish();
}

}  // namespace
}  // namespace vorn
