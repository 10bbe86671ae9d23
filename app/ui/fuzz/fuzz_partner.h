#pragma once
// The partner program of a window-message integration, for the fuzz targets: its window
// lives on a thread of its own, as the partner lives in a process of its own. It answers
// what the program sends it with 0 and sends the program the messages it is given, each
// waiting for its reply as a partner does.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/integration/window_integration.h"
#include "app/program/program.h"
#include "app/model/window_instance.h"
#include "app/sketch/sketch_form.h"
#include "platform/dde/partner_windows.h"

namespace vfuzz {

struct PartnerMessage {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::string text;
};

class FuzzPartner {
 public:
  static constexpr std::uintptr_t kHandle = 4711;
  static constexpr int kReplyTimeoutMs = 5000;

  FuzzPartner() {
    thread_.start();
    worker_.moveToThread(&thread_);
    QMetaObject::invokeMethod(
        &worker_,
        [this] { window_ = std::make_unique<dde::PartnerWindow>(kHandle, "Static", answer); },
        Qt::BlockingQueuedConnection);
  }

  // The form becomes the one bound to the partner, which the program reaches at once.
  void bind(vorn::WindowIntegration& integration, vorn::TSketchForm& form) {
    form.Block()->IntegrationFlags |= vorn::kBoundToWindowIntegration;
    integration.IntegrationPartnerWindow = kHandle;
    vorn::Program().WindowIntegrationState = 2;
    dde::isPartnerWindow(kHandle);
  }

  // Sends the messages in order from the partner's thread; the program handles them as
  // its event loop delivers them.
  void startSending(std::vector<PartnerMessage> messages) {
    sending_ = true;
    QMetaObject::invokeMethod(
        &worker_,
        [this, messages = std::move(messages)] {
          for (const PartnerMessage& sent : messages)
            window_->send(sent.message, sent.wParam, sent.lParam, sent.text, kReplyTimeoutMs);
          sending_ = false;
        },
        Qt::QueuedConnection);
  }
  bool sending() const { return sending_; }

  // Serves until every message was sent and answered or has timed out.
  void send(std::vector<PartnerMessage> messages) {
    startSending(std::move(messages));
    QDeadlineTimer deadline(30000);
    while (sending() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  }

 private:
  static LRESULT answer(UINT, WPARAM, LPARAM) { return 0; }

  QThread thread_;
  QObject worker_;
  std::unique_ptr<dde::PartnerWindow> window_;
  std::atomic<bool> sending_{false};
};

// Made on the first call and kept for the process's life, as the program is.
inline FuzzPartner& partner() {
  static auto* const made = new FuzzPartner;
  return *made;
}

}  // namespace vfuzz
