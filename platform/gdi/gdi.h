#pragma once
// The GDI layer: device contexts, drawing objects, drawing and metafiles in the Windows
// calls' own names and argument orders.

#include "platform/gdi/bitmaps.h"
#include "platform/gdi/blits.h"
#include "platform/gdi/device_contexts.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/mapping.h"
#include "platform/gdi/metafiles.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/paths.h"
#include "platform/gdi/text.h"
