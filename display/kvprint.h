#ifndef DISPLAY_KVPRINT_H
#define DISPLAY_KVPRINT_H
/* kvview: printing a drawing on its own, as one page or as one tile of a
   2 x 2, 3 x 3 or 4 x 4 tiling, scaled to the paper. The host lends the
   printer's device context with kv_set_window_DC and brackets the print with
   StartDoc, StartPage, EndPage and EndDoc. */

#include "database/kvscreen.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A device context on the default printer, also kept in printer_dc; null
   when none can be made. */
struct HDC__* kv_open_printer(scrn_glb* context);
/* Deletes printer_dc and clears it. */
void kv_close_printer(scrn_glb* context);
/* Draws the drawing into the lent device context: tile (from 1) of the tile
   count 4, 9 or 16, or the whole drawing for any other count. 0; 2 without a
   device context. The viewports are left as they were. */
int32_t kv_print_drawing(scrn_glb* context, double scale, int32_t tile, int32_t tiles);

#ifdef __cplusplus
}
#endif

#endif
