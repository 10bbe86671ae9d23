#pragma once
// What changed in a sketch, announced to whoever shows it: the area summary, the
// window's caption, the frame's Filter button. The code that edits a sketch never
// needs to know who listens.

#include <functional>

#include "app/model/announcer.h"

namespace vorn {

class TSketchFile;

enum class SketchChange {
  // Areas of a page were added, removed, reshaped or renamed.
  Areas,
  // A size label of a page's areas shows a new value: the window shows the page anew.
  AreaLabels,
  // Another page became the current one, or pages were added or removed.
  CurrentPage,
  // The unit of the sketch's lengths.
  Unit,
  // A page's print scale.
  Scale,
};

using SketchListener = std::function<void(const TSketchFile& sketch, SketchChange change)>;

[[nodiscard]] Subscription SubscribeToSketchChanges(SketchListener listener);
void AnnounceSketchChange(const TSketchFile& sketch, SketchChange change);

}  // namespace vorn
