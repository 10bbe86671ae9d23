#pragma once
// Which way a viewport looks, as the grid and the UCS icon tell views apart.

#include "kernel/kvrecord.h"

namespace kvview {

enum class ViewKind { front = 0, right = 1, back = 2, left = 3, top = 4, bottom = 5, other = 6 };

ViewKind viewKind(const pnt_3d& direction);

}  // namespace kvview
