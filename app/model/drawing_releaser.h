#pragma once
// Freeing a page's engine drawing costs about as much as loading it: every record is
// read once more to be freed. Once nothing of the program reaches a drawing any more,
// the engine's purge of it touches only that drawing's own records and the heap, so
// closing a sketch hands its drawings to a thread of their own and goes on.
//
// The thread pays only for many entities: the blocks it frees come back to the next
// load cold, from another core's cache, and a blank sketch or a page of a hundred
// areas is freed in place in less time than a thread takes to start. The thread,
// once started, sleeps between batches until the releaser closes.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "database/kvdata.h"

namespace vorn {

class DrawingReleaser {
 public:
  // While a hold lasts, a drawing handed over is not freed; when the last hold ends,
  // every drawing waiting is freed together, on the thread or in place. A sketch
  // holds its drawings while it frees the rest of its pages, which the thread would
  // slow by contending for the heap.
  class Hold {
   public:
    explicit Hold(DrawingReleaser& releaser = Global());
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    DrawingReleaser& releaser_;
  };

  // Drawings of this many entities together go to the thread; fewer are freed in place.
  static constexpr std::int64_t kEntitiesWorthAThread = 1000;

  explicit DrawingReleaser(std::int64_t entitiesWorthAThread = kEntitiesWorthAThread)
      : entitiesWorthAThread_(entitiesWorthAThread) {}
  // Waits until every drawing handed over is freed, and ends the thread.
  ~DrawingReleaser();
  DrawingReleaser(const DrawingReleaser&) = delete;
  DrawingReleaser& operator=(const DrawingReleaser&) = delete;

  // The program's releaser. At exit it waits for its thread, so that the process ends
  // with every handed drawing freed; drawings handed after that are freed in place.
  static DrawingReleaser& Global();

  // Takes a drawing that no window, screen context, area, text, undo record or table
  // reaches any more, with every record in it. It is freed in place when no thread
  // can be started, and when the drawings waiting hold few entities.
  void Release(data_area* drawing);
  // Returns once every drawing handed over so far, held or not, is freed.
  void Wait();

 private:
  // Hands the waiting drawings to the thread, starting it when it has not run yet;
  // frees them in place when they are few or no thread can start. The lock is held
  // on entry and on return.
  void start(std::unique_lock<std::mutex>& lock);
  void run();
  void finish(std::unique_lock<std::mutex>& lock);
  // Waits, ends the thread, and frees every later drawing in place.
  void close();

  const std::int64_t entitiesWorthAThread_;
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable finished_;
  std::vector<data_area*> pending_;
  std::thread thread_;
  int freeing_ = 0;  // batches being freed, on the thread or in place
  bool closed_ = false;
  int holds_ = 0;
};

}  // namespace vorn
