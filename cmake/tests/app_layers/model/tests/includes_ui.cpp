// A model test that reaches up into the frame.

#include "app/model/area.h"
#include "app/ui/main_form.h"
