#pragma once
// Starting a program or opening a document for the user.

#include <string>

namespace vorn {

// The shell's result for a document that does not exist.
inline constexpr int kFileNotFound = 2;

// With create set starts the program with the argument (the argument alone names the
// program when none is given) and beeps when it cannot be started; nothing waits for
// it. With create clear opens the program, or the argument when no program is given,
// as a document with its usual application, and tells the user when that fails.
void ExecuteFile(const std::string& program, const std::string& argument, bool create);

}  // namespace vorn
