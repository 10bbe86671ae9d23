#pragma once
// The vertex constructors of a test program that links the kernel's family
// objects in itself; the linker wraps the constructors, so that the calls of
// those objects come here: zeroed blocks, as the kernel makes them, until the
// budget is spent, then the kernel's memory-error box and null.

#include <cstdint>
#include <string>
#include <vector>

namespace vertex_budget {

// The budget runs out after n more vertices.
void failAfter(int32_t n);
// Every vertex is made again; the recorded boxes are cleared.
void reset();
// The texts of the message boxes shown since the last call.
std::vector<std::string> takeBoxTexts();

}  // namespace vertex_budget
