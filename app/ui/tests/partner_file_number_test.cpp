// The partner's file number asked from ddeclient serving "qzv" as the partner would,
// directly and when a sketch window goes.

#include <gtest/gtest.h>

#include <memory>

#include "app/integration/partner_file_number.h"
#include "app/ui/tests/ui_fixture.h"
#include "platform/dde/tests/child_process.h"

namespace vorn {
namespace {

class PartnerFileNumberTest : public SketchWindowFixture {
 protected:
  TPartnerFileNumber& number() { return frame->Windows().PartnerFileNumber(); }
  // A partner serving the topic with the file number until the test finishes it.
  std::unique_ptr<dde::testing::Child> partnerServing(const std::string& topic,
                                                      const std::string& fileNo) {
    // Long enough for any load: finish() ends it.
    const int milliseconds = 600000;
    auto partner = std::make_unique<dde::testing::Child>(
        DDECLIENT, QStringList{"--folder", QString::fromStdString(ddeFolder.string()), "--serve",
                               "qzv", QString::fromStdString(topic), QString::number(milliseconds),
                               "FileNo", QString::fromStdString(fileNo)});
    EXPECT_TRUE(partner->waitForLine("serving"));
    return partner;
  }
  static std::size_t requests(const std::string& served) {
    std::size_t count = 0;
    for (std::size_t at = served.find("request FileNo"); at != std::string::npos;
         at = served.find("request FileNo", at + 1))
      ++count;
    return count;
  }
};

TEST_F(PartnerFileNumberTest, TheWholeNumberIsReadAndKeptUpToAHundredFiftyCharacters) {
  const std::string longNumber(200, '7');
  const std::pair<std::string, std::string> cases[] = {
      {"12345", "12345"}, {"2026-0042-A", "2026-0042-A"}, {longNumber, longNumber.substr(0, 150)}};
  for (const auto& [served, kept] : cases) {
    auto partner = partnerServing("Sketch", served);
    std::string received = "not asked";
    number().SorvaneSetSketchFileName("Sketch", received);
    EXPECT_EQ(received, kept);
    EXPECT_EQ(number().FileNo(), kept);
    EXPECT_TRUE(number().Received());
    EXPECT_EQ(requests(partner->finish()), 1u);
  }
}

TEST_F(PartnerFileNumberTest, WithoutAPartnerTheNumberIsEmpty) {
  std::string received;
  {
    auto before = partnerServing("Sketch", "old");
    number().SorvaneSetSketchFileName("Sketch", received);
    before->finish();
  }
  ASSERT_EQ(received, "old") << "a number kept from before";
  number().SorvaneSetSketchFileName("Sketch", received);
  EXPECT_EQ(received, "");
  EXPECT_EQ(number().FileNo(), "");
  EXPECT_FALSE(number().Received());

  // A partner that serves another topic refuses the conversation.
  auto partner = partnerServing("Other", "12345");
  number().SorvaneSetSketchFileName("Sketch", received);
  EXPECT_EQ(received, "");
  EXPECT_FALSE(number().Received());
  EXPECT_EQ(requests(partner->finish()), 0u);
}

// A partner that accepts the conversation and ends before it answers: the user is told.
TEST_F(PartnerFileNumberTest, APartnerThatEndsBeforeItAnswersIsReported) {
  dde::testing::Child partner(DDE_UNENDED_SERVER,
                              {QString::fromStdString(ddeFolder.string()), "qzv"});
  ASSERT_TRUE(partner.waitForLine("serving"));
  win::clearRecordedMessageBoxes();
  std::string received = "not asked";
  number().SorvaneSetSketchFileName("Sketch", received);
  EXPECT_EQ(received, "");
  EXPECT_FALSE(number().Received());
  std::vector<std::string> texts;
  for (const win::MessageBoxRequest& box : win::recordedMessageBoxes()) texts.push_back(box.text);
  EXPECT_EQ(texts, std::vector<std::string>{"DDE has disconnected."});
  partner.finish();
}

// Closing a sketch window asks the partner again only once a number was received.
TEST_F(PartnerFileNumberTest, ASketchWindowThatGoesAsksAgainOnlyAfterANumber) {
  const std::string topic = form->FileName();
  ASSERT_FALSE(topic.empty());
  {
    auto partner = partnerServing(topic, "12345");
    delete form->Window();
    EXPECT_EQ(requests(partner->finish()), 0u) << "no number was ever received";
  }
  win::clearRecordedMessageBoxes();
  auto partner = partnerServing(topic, "12345");
  std::string received;
  number().SorvaneSetSketchFileName(topic, received);
  ASSERT_EQ(received, "12345");
  TSketchForm* second = frame->FormNewClick();
  ASSERT_NE(second, nullptr);
  second->SetFileNameAndCaption(topic);
  delete second->Window();
  const std::string served = partner->finish();
  EXPECT_EQ(requests(served), 2u) << served;
  EXPECT_TRUE(number().Received());
}

}  // namespace
}  // namespace vorn
