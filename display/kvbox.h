#ifndef DISPLAY_KVBOX_H
#define DISPLAY_KVBOX_H
/* kvview: the type record of the box entity (type 45), a rectangle given by
   two corners whose four corners may each be square, chamfered or rounded.
   Corners 0 to 3: (p1.x, p1.y), (p2.x, p1.y), (p2.x, p2.y), (p1.x, p2.y). */

#include "database/kventity.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Corner treatments; any other value is square. */
#define KV_BOX_CHAMFER 1
#define KV_BOX_ROUND 2

typedef struct box_ent {
  pnt_3d p1;
  pnt_3d p2;
  int32_t style[4];
  /* Chamfer or rounding size of each corner. */
  double size[4];
} box_ent;

#ifdef __cplusplus
}
#endif

#endif
