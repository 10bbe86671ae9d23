// Entering a file in the desktop's shared list of recently used files.

#include "app/sketch/recent_documents.h"

#include <QDateTime>
#include <QDomDocument>
#include <QFile>
#include <QMimeDatabase>
#include <QUrl>

#include "app/model/program_state.h"
#include "platform/settings/locations.h"
#include "platform/stream/streams.h"

namespace vorn {
namespace {

// Records a file in an XBEL bookmark list shared with other programs. AddToRecentDocuments loads
// the list or starts an empty one, finds the file's bookmark by its href or builds it, stamps the
// times, lets countUse raise this program's counter, and writes the whole document back. An
// unreadable list or a failed write ends quietly, without telling the caller.
constexpr const char* kBookmarkNamespace = "http://www.freedesktop.org/standards/desktop-bookmarks";
constexpr const char* kMimeNamespace = "http://www.freedesktop.org/standards/shared-mime-info";

// Prefixes are declared as ordinary attributes and elements are created under their full prefixed
// names, matching how setContent reads them without namespace processing.
QDomDocument emptyList() {
  QDomDocument document;
  document.appendChild(document.createProcessingInstruction(
      QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
  QDomElement root = document.createElement(QStringLiteral("xbel"));
  root.setAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
  root.setAttribute(QStringLiteral("xmlns:bookmark"), QString::fromLatin1(kBookmarkNamespace));
  root.setAttribute(QStringLiteral("xmlns:mime"), QString::fromLatin1(kMimeNamespace));
  document.appendChild(root);
  return document;
}

// Compares the text exactly, so href must be encoded just as it was when stored. Returns a null
// element if there is no match.
QDomElement bookmarkFor(const QDomElement& root, const QString& href) {
  for (QDomElement item = root.firstChildElement(QStringLiteral("bookmark")); !item.isNull();
       item = item.nextSiblingElement(QStringLiteral("bookmark")))
    if (item.attribute(QStringLiteral("href")) == href) return item;
  return {};
}

// Finds the first child of that name or appends one, so repeated calls do not pile up duplicates.
// QDomElement is a shared handle: the parent passed by value still changes the document.
QDomElement child(QDomDocument& document, QDomElement parent, const QString& name) {
  QDomElement element = parent.firstChildElement(name);
  if (element.isNull()) element = parent.appendChild(document.createElement(name)).toElement();
  return element;
}

// The result belongs to no parent yet; the caller has to append it to the root.
QDomElement newBookmark(QDomDocument& document, const QString& href, const QString& path,
                        const QString& description, const QString& now) {
  QDomElement bookmark = document.createElement(QStringLiteral("bookmark"));
  bookmark.setAttribute(QStringLiteral("href"), href);
  bookmark.setAttribute(QStringLiteral("added"), now);
  child(document, bookmark, QStringLiteral("title"))
      .appendChild(document.createTextNode(description));
  QDomElement metadata = child(document, child(document, bookmark, QStringLiteral("info")),
                               QStringLiteral("metadata"));
  metadata.setAttribute(QStringLiteral("owner"), QStringLiteral("http://freedesktop.org"));
  child(document, metadata, QStringLiteral("mime:mime-type"))
      .setAttribute(QStringLiteral("type"), QMimeDatabase().mimeTypeForFile(path).name());
  child(document, metadata, QStringLiteral("bookmark:applications"));
  return bookmark;
}

// The program's own entry among the applications that used the file.
void countUse(QDomDocument& document, QDomElement bookmark, const QString& now) {
  QDomElement applications =
      child(document,
            child(document, child(document, bookmark, QStringLiteral("info")),
                  QStringLiteral("metadata")),
            QStringLiteral("bookmark:applications"));
  const QString name = QString::fromLatin1(kApplicationTitle);
  QDomElement application;
  for (QDomElement item = applications.firstChildElement(QStringLiteral("bookmark:application"));
       !item.isNull(); item = item.nextSiblingElement(QStringLiteral("bookmark:application")))
    if (item.attribute(QStringLiteral("name")) == name) application = item;
  if (application.isNull()) {
    application =
        applications.appendChild(document.createElement(QStringLiteral("bookmark:application")))
            .toElement();
    application.setAttribute(QStringLiteral("name"), name);
    application.setAttribute(QStringLiteral("exec"), QStringLiteral("'vornwin2 %f'"));
  }
  application.setAttribute(QStringLiteral("modified"), now);
  // A missing or non-numeric count reads as 0, so a new entry gets 1, and a stored 3 becomes 4.
  application.setAttribute(QStringLiteral("count"),
                           application.attribute(QStringLiteral("count"), "0").toInt() + 1);
}

}  // namespace

// The list lies beside the program's own data folder, not inside it.
std::filesystem::path RecentDocumentsFile() {
  return settings::dataFolder().parent_path() / "recently-used.xbel";
}

void AddToRecentDocuments(const std::filesystem::path& document,
                          const std::filesystem::path& list) {
  QDomDocument xbel = emptyList();
  if (QFile file(QString::fromStdString(list.string())); file.exists()) {
    // A list that exists but cannot be opened or parsed must not be replaced by the empty one,
    // which would wipe the entries of other programs.
    if (!file.open(QIODevice::ReadOnly) || !xbel.setContent(&file)) return;
  }
  QDomElement root = xbel.documentElement();
  if (root.tagName() != QStringLiteral("xbel")) return;
  // Made absolute and fully encoded so that the same file gives the same href from any working
  // directory; a space, for instance, becomes %20.
  const QString path = QString::fromStdString(std::filesystem::absolute(document).string());
  const QString href = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
  const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
  QDomElement bookmark = bookmarkFor(root, href);
  if (bookmark.isNull())
    bookmark =
        root.appendChild(newBookmark(xbel, href, path,
                                     QString::fromStdString(document.filename().string()), now))
            .toElement();
  // Both times are renewed at every use, whereas "added" is written only when the bookmark is
  // created.
  bookmark.setAttribute(QStringLiteral("modified"), now);
  bookmark.setAttribute(QStringLiteral("visited"), now);
  countUse(xbel, bookmark, now);
  // The error_code overload keeps a failure from throwing; if the folder is still missing, it is
  // left to the save below to fail.
  std::error_code ignored;
  std::filesystem::create_directories(list.parent_path(), ignored);
  // Held in a named variable because the span passed to the save points into its bytes.
  const QByteArray text = xbel.toByteArray(2);
  try {
    vstream::saveAtomically(list, std::span(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            std::size_t(text.size())));
  } catch (const vstream::StreamError&) {
    // The shared list is the desktop's convenience; a sketch saves whether or not it lists.
  }
}

}  // namespace vorn
