// Lines, numbers and group pairs of DXF files.

#include "database/dxf/dxf_io.h"
#include "database/dxf/dxf_internal.h"
#include "database/dxf/section_index.h"

#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace kv::dxf {

namespace {

// Kept per thread, so a reader that compares the count before and after isn't misled by another
// thread's refusals. It only grows.
thread_local uint64_t refused_reals = 0;

locale_t cLocale() {
  // Made once, on the first call, and kept for the life of the process.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

}  // namespace

// The line's end is known from the copy: measuring the text again would read
// back bytes still on their way to the cache, a stall on every line. Only a
// line holding a NUL, whose text ends there, is trimmed as any text is.
bool readLine(FILE* file, char* buffer, int size) {
  int kept = 0;
  bool nul = false;
  int c = getc_unlocked(file);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = getc_unlocked(file)) {
    // The rest of an overlong line is still consumed; otherwise the next call would take it for a
    // new line and codes and values would change places.
    if (kept >= size - 1) continue;
    nul = nul || c == '\0';
    buffer[kept++] = static_cast<char>(c);
  }
  buffer[kept] = '\0';
  if (nul) {
    kv_dxfi_trim_line(buffer);
    return true;
  }
  while (kept > 0 && buffer[kept - 1] == '\r') buffer[--kept] = '\0';
  return true;
}

int32_t toInt(const char* text) {
  const long long value = strtoll_l(text, nullptr, 10, cLocale());
  // Clamped before the cast, which would otherwise drop the high bits: 3000000000 gives
  // 2147483647.
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

double toReal(const char* text) {
  const double value = strtod_l(text, nullptr, cLocale());
  if (std::isfinite(value)) return value;
  // The 0.0 alone can't be told from a real zero, so the count is what shows a refusal, as for
  // "1e999".
  ++refused_reals;
  return 0.0;
}

uint64_t refusedReals() { return refused_reals; }

void toUpper(char* text) {
  for (; *text; ++text)
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
}

bool isActiveViewport(const char* name) {
  char upper[32];
  kv_strcpy(upper, sizeof upper, name);
  toUpper(upper);
  return std::strcmp(upper, "*ACTIVE") == 0;
}

int32_t findSection(FILE* file, int32_t from_here, std::string_view name, bool exact) {
  if (!file) return 1;
  // The index serves only searches from the start. Without one, the pairs are read in turn, and a
  // find leaves the file just past the section's name.
  if (const SectionIndex* index = from_here == 0 ? SectionIndex::of(file) : nullptr)
    return index->seek(name, exact);
  if (from_here == 0 && kv_dxf_bof(file) != 0) return 1;
  int32_t code = -1;
  char value[kValueSize];
  bool after_section = false;
  while (kv_dxfi_read_grpval(file, &code, value) == 0) {
    if (after_section && code == 2 && (exact ? name == value : startsWith(value, name))) return 0;
    // Set after the test, so it speaks of the pair before. A group 2 with the same name elsewhere
    // in the file doesn't match.
    after_section = code == 0 && std::strcmp(value, "SECTION") == 0;
  }
  return 2;
}

// The size is passed because a string_view need not end in a NUL. Results are not checked here; a
// failure stays marked on the stream for kv_dxf_close.
void Writer::line(std::string_view text) {
  fwrite(text.data(), 1, text.size(), file_);
  fputs("\r\n", file_);
}

void Writer::code(int32_t code) {
  char buffer[16];
  snprintf(buffer, sizeof buffer, bare_ ? "%d" : "%3d", code);
  line(buffer);
}

void Writer::text(int32_t group, std::string_view value) {
  code(group);
  line(value.substr(0, kLongestValue));
}

void Writer::real(int32_t group, double value, int decimals) {
  // Room for the largest double at six decimals: a sign, 309 digits, the point and 6 more make 317
  // characters.
  char buffer[400];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  // Cutting such a number in text would lose digits and change its size. 1e300 takes 308
  // characters in fixed form and goes out as "1e+300".
  if (result.ptr - buffer > kLongestValue)
    result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text(group, std::string_view(buffer, result.ptr - buffer));
}

void Writer::integer(int32_t group, int32_t value, int width) {
  char buffer[16];
  // The width only pads: 3 with width 6 gets five blanks before it, and a longer number is written
  // whole.
  snprintf(buffer, sizeof buffer, "%*d", width, value);
  text(group, buffer);
}

void Writer::hex(int32_t group, uint32_t value) {
  char buffer[16];
  snprintf(buffer, sizeof buffer, "%X", value);
  text(group, buffer);
}

void Writer::point(int32_t group, const pnt_3d& p) {
  real(group, p.x);
  real(group + 10, p.y);
  real(group + 20, p.z);
}

void Writer::point(int32_t group, const pnt_2d& p) {
  real(group, p.x);
  real(group + 10, p.y);
}

void Writer::start(std::string_view name) {
  line("0");
  line(name);
}

void Writer::verbatim(std::initializer_list<std::string_view> texts) {
  // These lines bypass code and text, so they are neither padded nor cut; code lines among them
  // must bring their own blanks.
  for (std::string_view text : texts) line(text);
}

}  // namespace kv::dxf
