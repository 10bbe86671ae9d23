// The shared list of recently used files: entries and counts, other programs' entries, and an
// unreadable list left alone.

#include <QDomDocument>
#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/sketch/recent_documents.h"
#include "platform/settings/tests/settings_folder.h"

namespace vorn {
namespace {

// Adds files to the recently used list and reads the resulting XML back with Qt's DOM classes. The
// fixture works in the folder that SettingsFolder sets up, and bookmark() and useCount() pick one
// entry and its counter out of the document.
class RecentDocuments : public SettingsFolder {
 protected:
  void SetUp() override {
    // The base class goes first, because the list's path is taken from the folder it prepares.
    SettingsFolder::SetUp();
    list = RecentDocumentsFile();
  }
  QDomDocument read() const {
    QFile file(QString::fromStdString(list.string()));
    QDomDocument document;
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(document.setContent(&file));
    return document;
  }
  // Finds an entry by its title and returns a null element if none matches, which the tests check
  // with isNull().
  static QDomElement bookmark(const QDomDocument& document, const QString& name) {
    for (QDomElement item = document.documentElement().firstChildElement("bookmark");
         !item.isNull(); item = item.nextSiblingElement("bookmark"))
      if (item.firstChildElement("title").text() == name) return item;
    return {};
  }
  // A missing element anywhere along the path gives an empty string, since Qt lets calls on null
  // elements pass. The prefixed names match because the document is read without namespace
  // processing.
  static QString useCount(const QDomElement& bookmark) {
    return bookmark.firstChildElement("info")
        .firstChildElement("metadata")
        .firstChildElement("bookmark:applications")
        .firstChildElement("bookmark:application")
        .attribute("count");
  }
  std::filesystem::path list;
};

TEST_F(RecentDocuments, AFileIsEnteredOnceAndCountedAtEachUse) {
  EXPECT_EQ(list, root / "recently-used.xbel");
  const std::filesystem::path sketch = root / "HOUSE 1.VN2";
  AddToRecentDocuments(sketch);
  // The second use must raise the count of the existing entry to 2 and not add another.
  AddToRecentDocuments(sketch);
  const QDomDocument document = read();
  EXPECT_EQ(document.documentElement().elementsByTagName("bookmark").size(), 1);
  const QDomElement entry = bookmark(document, "HOUSE 1.VN2");
  ASSERT_FALSE(entry.isNull());
  // The link is a URL, so the space in the name appears as %20.
  EXPECT_EQ(entry.attribute("href"),
            "file://" + QString::fromStdString(root.string()) + "/HOUSE%201.VN2");
  EXPECT_EQ(useCount(entry), "2");
  EXPECT_FALSE(entry.attribute("visited").isEmpty());
}

TEST_F(RecentDocuments, OtherProgramsEntriesStayAndAnUnreadableListIsLeftAlone) {
  const std::string foreign =
      "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\"><bookmark "
      "href=\"file:///tmp/a.txt\"><title>a.txt</title>"
      "</bookmark></xbel>\n";
  // The unnamed stream closes at the end of the statement, so the text is in the file before the
  // next call reads it.
  std::ofstream(list) << foreign;
  AddToRecentDocuments(root / "B.VN2");
  const QDomDocument document = read();
  EXPECT_FALSE(bookmark(document, "a.txt").isNull());
  EXPECT_FALSE(bookmark(document, "B.VN2").isNull());

  std::ofstream(list, std::ios::trunc) << "not a list <";
  AddToRecentDocuments(root / "C.VN2");
  std::stringstream kept;
  kept << std::ifstream(list).rdbuf();
  // The content must be identical byte for byte: what cannot be parsed is not replaced by a new
  // list holding C.VN2.
  EXPECT_EQ(kept.str(), "not a list <");
}

}  // namespace
}  // namespace vorn
