#pragma once
// Stands in for the desktop while installed: the URLs it is asked to open are kept.

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <vector>

namespace vorn {

class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  explicit UrlRecorder(const QString& scheme) : scheme_(scheme) {
    QDesktopServices::setUrlHandler(scheme_, this, "open");
  }
  ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(scheme_); }

  std::vector<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened.push_back(url); }

 private:
  QString scheme_;
};

}  // namespace vorn
