// Icons and types of listed files from their names.

#include "app/ui/named_type_icons.h"

#include <QAbstractFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

namespace vorn {
namespace {

// Names a file's type by matching its extension in the MIME database, and takes both the icon and
// the type text from that match; whatever is not a file goes to the base provider.
class ByName final : public QAbstractFileIconProvider {
 public:
  using QAbstractFileIconProvider::icon;

  QIcon icon(const QFileInfo& info) const override {
    if (!info.isFile()) return QAbstractFileIconProvider::icon(info);
    // The using declaration keeps the base's icon by kind visible beside this override; it
    // supplies the fallback when the theme has no icon for the type.
    return QIcon::fromTheme(typeOf(info).iconName(), icon(File));
  }

  QString type(const QFileInfo& info) const override {
    if (!info.isFile()) return QAbstractFileIconProvider::type(info);
    const QMimeType type = typeOf(info);
    return type.comment().isEmpty() ? type.name() : type.comment();
  }

 private:
  QMimeType typeOf(const QFileInfo& info) const {
    return names_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
  }

  QMimeDatabase names_;
};

}  // namespace

QAbstractFileIconProvider& NamedTypeIcons() {
  static ByName provider;
  return provider;
}

}  // namespace vorn
