// The stand-in for the outside dialog library.

#include "tools/kvdialog/kvdialog.h"

namespace {

const kvdialog_script* g_script = nullptr;

}  // namespace

extern "C" {

int32_t kvdialog_step_query(scrn_glb* context, int32_t tool, int32_t) {
  return g_script && g_script->step_query ? g_script->step_query(context, tool) : 0;
}

int32_t kvdialog_text_start(scrn_glb* context) {
  return g_script && g_script->text_start ? g_script->text_start(context) : 0;
}

void kvdialog_set_script(const kvdialog_script* script) { g_script = script; }

}  // extern "C"
