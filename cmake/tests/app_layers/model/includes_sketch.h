#pragma once
// A model header that reaches up into the sketch layer.

#include "app/sketch/command_set.h"
