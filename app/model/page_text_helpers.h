#pragma once
// Small text routines of the page output: the picture files of exported pages, texts
// shortened for narrow columns, fields of comma-separated texts, and texts measured on
// printers and metafiles.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/gdi/gdi.h"

namespace vorn {

// The picture file of page n of an export, in the program's folder under the user's
// cache folder, which is made readable by the user alone.
std::string WmfFileName(std::int32_t pageNo);
std::string BmpFileName(std::int32_t pageNo);

// The text when it has at most n characters; else its first n - 1 characters without
// trailing blanks followed by ">". A trailing "*" is taken off first and put back at
// the end.
std::string ShortenText(std::size_t n, std::string text);

// The value with so many decimals, right-aligned in at least `width` characters, as
// "%*.*f" writes it but whatever the locale.
std::string FixedText(double value, int width, int decimals);

// A device context that records a metafile, old or enhanced.
bool IsMetafileDC(HDC dc);

// Field `index` of the comma-separated source, up to the stop character, into dest,
// zero-terminated and cut to dest's capacity; empty when the source has fewer commas.
void GetCsvField(std::string_view source, std::span<char> dest, char stop, std::uint8_t index);

// The extent of the first `length` characters of the Windows-1252 text (0: all of it).
// A metafile has no metrics: the text is measured on the screen in the font and the
// extent enlarged by 1 / 0.85, as printers draw it.
void PrinterTextExtent(HDC dc, std::int16_t length, HFONT font, SIZE& size, std::string_view text);

}  // namespace vorn
