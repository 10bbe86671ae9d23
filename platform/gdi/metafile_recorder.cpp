#include "platform/gdi/metafile_recorder.h"

namespace gdi {

MetafileRecorder::MetafileRecorder(const DeviceCaps& caps, std::unique_ptr<QSaveFile> file)
    : caps_(caps), file_(std::move(file)) {}

MetafileRecorder::~MetafileRecorder() = default;

std::vector<std::uint8_t> MetafileRecorder::close() {
  std::vector<std::uint8_t> bits = finish();
  if (!file_) return bits;
  const auto size = qint64(bits.size());
  if (file_->write(reinterpret_cast<const char*>(bits.data()), size) != size || !file_->commit())
    return {};
  return bits;
}

int MetafileRecorder::restoreCount(int saved) {
  const int count = saved < 0 ? saved : saved - saveDepth_ - 1;
  saveDepth_ += count;
  return count;
}

}  // namespace gdi
