#pragma once
// Fitting a text into a column of fixed width, as the summaries of areas show them.

#include <cstddef>
#include <string>

namespace vorn {

// The text when it fits; else its first width - 1 characters without trailing blanks
// followed by ">". A trailing "*" is taken off first and put back at the end.
std::string FitText(std::size_t width, std::string text);

}  // namespace vorn
