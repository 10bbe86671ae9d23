/*
 * Supplies kv_initgeometry as an empty function; calling it changes no state.
 */
#include "kernel/kvlist.h"

extern "C" void kv_initgeometry(void) {}
