#pragma once
// Freeing a page's engine drawing costs about as much as loading it: every record is
// read once more to be freed. Once nothing of the program reaches a drawing any more,
// the engine's purge of it touches only that drawing's own records and the heap, so
// closing a sketch hands its drawings to a thread of their own and goes on.
//
// The thread lives while it has drawings to free and ends when it has none, so that
// no thread idles and the blocks it kept for itself go back with it.

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "database/kvdata.h"

namespace vorn {

class DrawingReleaser {
 public:
  // While a hold lasts, a drawing handed over starts no thread; when the last hold
  // ends, the thread takes every drawing waiting. A sketch holds its drawings while it
  // frees the rest of its pages, which the thread would slow by contending for the
  // heap.
  class Hold {
   public:
    explicit Hold(DrawingReleaser& releaser = Program());
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    DrawingReleaser& releaser_;
  };

  DrawingReleaser() = default;
  // Waits until every drawing handed over is freed.
  ~DrawingReleaser();
  DrawingReleaser(const DrawingReleaser&) = delete;
  DrawingReleaser& operator=(const DrawingReleaser&) = delete;

  // The program's releaser. At exit it waits for its thread, so that the process ends
  // with every handed drawing freed; drawings handed after that are freed in place.
  static DrawingReleaser& Program();

  // Takes a drawing that no window, screen context, area, text, undo record or table
  // reaches any more, with every record in it. It is freed in place when no thread
  // can be started.
  void Release(data_area* drawing);
  // Returns once every drawing handed over so far, held or not, is freed and the
  // thread has ended.
  void Wait();

 private:
  // Starts the thread for the waiting drawings unless it runs; when it cannot start,
  // they are freed in place. The lock is held on entry and on return.
  void start(std::unique_lock<std::mutex>& lock);
  void run();
  void finish(std::unique_lock<std::mutex>& lock);
  // Waits, and frees every later drawing in place.
  void close();

  std::mutex mutex_;
  std::condition_variable finished_;
  std::vector<data_area*> pending_;
  std::thread thread_;
  bool running_ = false;
  bool closed_ = false;
  int holds_ = 0;
};

}  // namespace vorn
