// The program's listeners to changes of sketches.

#include "app/model/sketch_changes.h"

#include <utility>

namespace vorn {
namespace {

// Holds one program-wide announcer, built on first use, so that subscribing and announcing meet in
// the same object whichever comes first; the caller keeps the returned Subscription.
Announcer<const TSketchFile&, SketchChange>& sketchChanges() {
  static Announcer<const TSketchFile&, SketchChange> announcer;
  return announcer;
}

}  // namespace

Subscription SubscribeToSketchChanges(SketchListener listener) {
  return sketchChanges().Subscribe(std::move(listener));
}

void AnnounceSketchChange(const TSketchFile& sketch, SketchChange change) {
  sketchChanges().Announce(sketch, change);
}

}  // namespace vorn
