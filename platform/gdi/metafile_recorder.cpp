/*
 * Closes a recording, returning its bytes once any file has them, and turns restores into counts
 * back from the latest save.
 */
#include "platform/gdi/metafile_recorder.h"

#include "platform/gdi/metafile_files.h"

namespace gdi {

MetafileRecorder::MetafileRecorder(const DeviceCaps& caps,
                                   std::unique_ptr<vstream::AtomicFile> file)
    : caps_(caps), file_(std::move(file)) {}

MetafileRecorder::~MetafileRecorder() = default;

std::vector<std::uint8_t> MetafileRecorder::close() {
  std::vector<std::uint8_t> bits = finish();
  if (!file_) return bits;
  const bool written = noteFailureOf([&] {
    file_->stream().write(bits);
    file_->commit();
  });
  return written ? bits : std::vector<std::uint8_t>{};
}

int MetafileRecorder::restoreCount(int saved) {
  // After three saves, restoring state 2 gives 2 - 3 - 1 = -2 and leaves one.
  const int count = saved < 0 ? saved : saved - saveDepth_ - 1;
  saveDepth_ += count;
  return count;
}

}  // namespace gdi
