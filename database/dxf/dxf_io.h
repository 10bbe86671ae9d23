#pragma once
// What every DXF translator shares: whole lines, group pairs, numbers in the
// C locale whatever locale the process runs in, and the writers' line forms.

#include "database/kvdxf.h"

#include <initializer_list>
#include <string_view>

namespace kv::dxf {

// The value buffer that readers hand on holds this many bytes.
inline constexpr int kValueSize = 256;
// HEADER values are kept longer than other values.
inline constexpr int kHeaderValueSize = 512;
// The longest value line the readers take whole; the writers keep within it.
inline constexpr int kLongestValue = kValueSize - 1;

// Reads one line whole and keeps at most size - 1 of its characters, without
// its line end; false at the end of the file, which leaves the buffer as it was.
bool readLine(FILE* file, char* buffer, int size);

// The standard decimal conversions of the C locale: leading blanks, a sign,
// and the characters that continue the number; anything else gives 0.
// Integers beyond 32 bits are clamped. A real that is no finite number
// ("nan", "inf", or beyond the range of a double) is refused: it gives 0 and
// adds to refusedReals().
int32_t toInt(const char* text);
double toReal(const char* text);
// The reals this thread has refused so far; a reader compares the count
// before and after what it reads.
uint64_t refusedReals();

// Values compared over the word's length only, as section and entity words are.
inline bool startsWith(const char* value, std::string_view word) {
  return std::string_view(value).starts_with(word);
}

// Groups whose value line is empty leave their field alone.
inline void readReal(double& field, const char* value) {
  if (*value) field = toReal(value);
}
inline void readInt(int32_t& field, const char* value) {
  if (*value) field = toInt(value);
}

// Upper case of plain ASCII; every other byte stays.
void toUpper(char* text);

// The file's active viewport, whatever the case of its name.
bool isActiveViewport(const char* name);

// Finds the group 2 that names a section (the one right after 0 "SECTION"),
// from the start of the file when from_here is 0. With exact set the name must
// be the whole value, otherwise its beginning. 0 found, 1 null file or failed
// rewind, 2 end of the file.
int32_t findSection(FILE* file, int32_t from_here, std::string_view name, bool exact);

// Writes group pairs; every line ends with CR LF. Code lines are right-aligned
// in three columns, or bare where the record's format says so.
class Writer {
 public:
  explicit Writer(FILE* file, bool bare_codes = false) : file_(file), bare_(bare_codes) {}
  // A value longer than the readers take is cut to what they keep of it.
  void text(int32_t code, std::string_view value);
  // "%.6f" unless decimals says otherwise; a number too large for that form
  // within a line takes the shortest form that reads back as the same number.
  void real(int32_t code, double value, int decimals = 6);
  void integer(int32_t code, int32_t value, int width);
  void hex(int32_t code, uint32_t value);
  // Three groups: code, code + 10 and code + 20.
  void point(int32_t code, const pnt_3d& p);
  void point(int32_t code, const pnt_2d& p);
  // The entity opening "0" without leading blanks, then the name.
  void start(std::string_view name);
  // Fixed text, each line as it stands.
  void verbatim(std::initializer_list<std::string_view> texts);

 private:
  void code(int32_t code);
  void line(std::string_view text);
  FILE* file_;
  bool bare_;
};

}  // namespace kv::dxf
