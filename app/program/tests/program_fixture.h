#pragma once
// A fixture of the model's tests on the program's own state, for the tests of the layers
// that read it through Program().

#include "app/program/program.h"

template <class Fixture>
class OnProgramState : public Fixture {
 protected:
  OnProgramState() : Fixture(vorn::Program()) {}
};
