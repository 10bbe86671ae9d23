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

// The entities of the drawings' own lists, counted without a walk: what the drawings
// cost to free grows with them.
std::int64_t entitiesIn(const std::vector<data_area*>& drawings) {
  std::int64_t entities = 0;
  for (const data_area* drawing : drawings) entities += ll_get_list_count(drawing->entities);
  return entities;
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

DrawingReleaser& DrawingReleaser::Global() {
  // Never destroyed: a page freed by a static object's destructor after the exit
  // handler still finds it, and is freed in place.
  static DrawingReleaser* const program = [] {
    auto* releaser = new DrawingReleaser();
    std::atexit([] { Global().close(); });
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
  if (pending_.empty()) return;
  if (entitiesIn(pending_) >= entitiesWorthAThread_) {
    if (thread_.joinable()) {
      work_.notify_one();
      return;
    }
    try {
      thread_ = std::thread(&DrawingReleaser::run, this);
      return;
    } catch (const std::system_error&) {
      // No thread: the drawings are freed here.
    }
  }
  const std::vector<data_area*> waiting = std::exchange(pending_, {});
  ++freeing_;
  lock.unlock();
  purgeAll(waiting);
  lock.lock();
  if (--freeing_ == 0) finished_.notify_all();
}

void DrawingReleaser::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return !pending_.empty() || closed_; });
    if (pending_.empty()) return;
    const std::vector<data_area*> batch = std::exchange(pending_, {});
    ++freeing_;
    lock.unlock();
    purgeAll(batch);
    lock.lock();
    if (--freeing_ == 0 && pending_.empty()) finished_.notify_all();
  }
}

void DrawingReleaser::finish(std::unique_lock<std::mutex>& lock) {
  start(lock);
  finished_.wait(lock, [this] { return pending_.empty() && freeing_ == 0; });
}

void DrawingReleaser::close() {
  std::unique_lock lock(mutex_);
  finish(lock);
  closed_ = true;
  work_.notify_one();
  lock.unlock();
  if (thread_.joinable()) thread_.join();
}

}  // namespace vorn
