// A sketch source that reaches up into the frame, with the other spelling of an include.

#include <app/ui/main_form.h>
