// The drawings go to one thread in the order they come; a drawing that cannot be
// handed over is freed at once, as it was before there was a thread.

#include "app/model/drawing_releaser.h"

#include <cstdlib>
#include <new>
#include <system_error>
#include <utility>

namespace vorn {
namespace {

void purgeAll(const std::vector<data_area*>& drawings) {
  for (data_area* drawing : drawings) kv_purge_data_area(drawing);
}

}  // namespace

DrawingReleaser::Hold::Hold(DrawingReleaser& releaser) : releaser_(releaser) {
  const std::lock_guard lock(releaser_.mutex_);
  ++releaser_.holds_;
}

DrawingReleaser::Hold::~Hold() {
  std::unique_lock lock(releaser_.mutex_);
  if (--releaser_.holds_ == 0) releaser_.start(lock);
}

DrawingReleaser::~DrawingReleaser() { close(); }

DrawingReleaser& DrawingReleaser::Program() {
  // Never destroyed: a page freed by a static object's destructor after the exit
  // handler still finds it, and is freed in place.
  static DrawingReleaser* const program = [] {
    auto* releaser = new DrawingReleaser();
    std::atexit([] { Program().close(); });
    return releaser;
  }();
  return *program;
}

void DrawingReleaser::Release(data_area* drawing) {
  if (!drawing) return;
  std::unique_lock lock(mutex_);
  if (!closed_) {
    try {
      pending_.push_back(drawing);
      if (holds_ == 0) start(lock);
      return;
    } catch (const std::bad_alloc&) {
      // Not handed over: freed in place below.
    }
  }
  lock.unlock();
  kv_purge_data_area(drawing);
}

void DrawingReleaser::Wait() {
  std::unique_lock lock(mutex_);
  finish(lock);
}

void DrawingReleaser::start(std::unique_lock<std::mutex>& lock) {
  if (running_ || pending_.empty()) return;
  // The thread that freed the drawings before has ended, or is ending.
  if (thread_.joinable()) thread_.join();
  try {
    thread_ = std::thread(&DrawingReleaser::run, this);
    running_ = true;
    return;
  } catch (const std::system_error&) {
    // No thread: the drawings are freed here.
  }
  const std::vector<data_area*> waiting = std::exchange(pending_, {});
  lock.unlock();
  purgeAll(waiting);
  lock.lock();
}

void DrawingReleaser::run() {
  std::unique_lock lock(mutex_);
  while (!pending_.empty()) {
    const std::vector<data_area*> batch = std::exchange(pending_, {});
    lock.unlock();
    purgeAll(batch);
    lock.lock();
  }
  running_ = false;
  finished_.notify_all();
}

void DrawingReleaser::finish(std::unique_lock<std::mutex>& lock) {
  start(lock);
  finished_.wait(lock, [this] { return !running_; });
  if (thread_.joinable()) thread_.join();
}

void DrawingReleaser::close() {
  std::unique_lock lock(mutex_);
  finish(lock);
  closed_ = true;
}

}  // namespace vorn
