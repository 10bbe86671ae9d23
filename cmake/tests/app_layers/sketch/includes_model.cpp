// A sketch source that includes downwards only, and names the frame in a comment:
// #include "app/ui/main_form.h" is what it must not do.

#include "app/model/sketch_window.h"
