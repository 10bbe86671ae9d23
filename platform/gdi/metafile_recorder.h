#pragma once
// What the Windows-metafile and enhanced-metafile recorders share: they keep calls rather
// than pixels, and may be bound for a file.

#include "platform/gdi/device.h"

#include "platform/stream/streams.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gdi {

class MetafileRecorder : public Device {
 public:
  // `file`, when given, is open and receives the metafile when it is closed.
  MetafileRecorder(const DeviceCaps& caps, std::unique_ptr<vstream::AtomicFile> file);
  ~MetafileRecorder() override;

  const DeviceCaps& caps() const final { return caps_; }
  const QImage* pixels(const DcState&) const final { return nullptr; }
  // The region is recorded; the context keeps none of its own, so that it clips to
  // nothing, as a Windows metafile context answers.
  int clipSelected(const QRegion* region, int) final {
    recordClip(region);
    return NULLREGION;
  }

  // Ends the recording: the metafile's bytes, written to the file first when there is
  // one; empty when the file could not be written (the reason noted for
  // metafileFileFailure).
  std::vector<std::uint8_t> close();

 protected:
  // The header, the records and the closing record.
  virtual std::vector<std::uint8_t> finish() = 0;
  // The records that make the context clip to the region, or clip no more (null).
  virtual void recordClip(const QRegion* region) = 0;

  // A restore names its state as a count back from the most recent save, so that it
  // plays the same whatever the player's context had saved before.
  void noteSave() { ++saveDepth_; }
  int restoreCount(int saved);

 private:
  DeviceCaps caps_;
  std::unique_ptr<vstream::AtomicFile> file_;
  int saveDepth_ = 0;
};

}  // namespace gdi
