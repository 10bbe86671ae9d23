#ifndef TOOLS_KVDIALOG_KVDIALOG_H
#define TOOLS_KVDIALOG_KVDIALOG_H
/* The typed-input dialog library the draw tool asks. It lies outside this
   system; this stand-in answers 0 (typed input off) unless a test installs a
   script that plays the dialog: fills the typed records and answers flags. */

#include "database/kvscreen.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Flag word: 0x200 give up; 0x20000, 0x40000, 0x80000 first, second, third
   point typed; 0x400000 finish the polyline; 0x1 the point typed; 0x2, 0x8
   take the pending colour and layer. */
int32_t kvdialog_step_query(scrn_glb* context, int32_t tool, int32_t reserved);
/* 0 keeps the text state as the dialog left it. */
int32_t kvdialog_text_start(scrn_glb* context);

typedef struct kvdialog_script {
  int32_t (*step_query)(scrn_glb* context, int32_t tool);
  int32_t (*text_start)(scrn_glb* context);
} kvdialog_script;

/* Null restores the plain stand-in. */
void kvdialog_set_script(const kvdialog_script* script);

#ifdef __cplusplus
}
#endif

#endif
