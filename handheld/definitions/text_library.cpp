/*
 * Loads and saves a list of UTF-16 texts, with each integer and character put together or taken
 * apart byte by byte, low byte first, so the layout does not depend on the host's byte order.
 * Loading fills a temporary list and hands it to Texts only once the claimed count has been worked
 * through, so a file that fails partway changes nothing. Saving walks Texts with the list's own
 * cursor and writes the layout that loading expects. The list holds bare pointers, so the code
 * here has to free each text exactly once.
 */
#include "handheld/definitions/text_library.h"

#include <cstring>
#include <new>
#include <vector>

#include "handheld/definitions/file_messages.h"
#include "handheld/file/file_streams.h"

namespace pvfiles {
namespace {

constexpr int32_t kTextLibraryVersion = 1;
constexpr int32_t kCharacterSize = 2;

bool ReadInt(HandheldFileReader& file, int32_t& value) {
  uint8_t bytes[4];
  if (file.Read(bytes, 4) != 4) return false;
  value = static_cast<int32_t>(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 |
                               uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
  return true;
}

void WriteInt(HandheldFileWriter& file, int32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  file.Write(bytes, 4);
}

void FreeTexts(CursorList& texts) {
  // The texts come from new char16_t[], so they need delete[] through the right type; the list
  // itself only sees void pointers.
  for (void* text = texts.First(); text; text = texts.Next()) delete[] static_cast<char16_t*>(text);
  texts.Clear();
}

// The bytes between the reader's position and the end of the file.
int64_t BytesLeft(HandheldFileReader& file) { return int64_t(file.Size()) - int64_t(file.Seek(0)); }

// Reads count entries into the list; false when the file ends before them.
bool ReadEntries(HandheldFileReader& file, int32_t count, CursorList& texts) {
  for (int32_t entry = 0; entry < count; ++entry) {
    int32_t size = 0;
    int32_t characters = 0;
    if (!ReadInt(file, size) || !ReadInt(file, characters)) return false;
    // Such an entry has no body, so the next entry's size field follows directly.
    if (characters <= 0 || size == 0) continue;
    // The product is taken in 64 bits: 0x40000000 characters of size 4 make 2^32, which would wrap
    // to 0 in 32 bits and pass the check below.
    const int64_t bytes = int64_t(characters) * size;
    // This comes before the allocation, so a false length cannot reserve more memory than the file
    // has bytes for.
    if (size < 0 || bytes > BytesLeft(file)) return false;
    if (size != kCharacterSize) {
      file.Seek(static_cast<int32_t>(bytes));
      continue;
    }
    auto* text = new (std::nothrow) char16_t[static_cast<std::size_t>(characters) + 1];
    if (!text) return false;
    std::vector<uint8_t> raw(static_cast<std::size_t>(bytes));
    if (file.Read(raw.data(), static_cast<int32_t>(bytes)) != bytes) {
      // The text is not in the list yet, so it is freed here; entries added earlier are left to
      // the caller.
      delete[] text;
      return false;
    }
    for (int32_t i = 0; i < characters; ++i)
      text[i] = static_cast<char16_t>(raw[2 * i] | raw[2 * i + 1] << 8);
    text[characters] = 0;
    texts.AddTail(text, 0);
  }
  return true;
}

}  // namespace

TextLibrary::~TextLibrary() { ClearTexts(); }

void TextLibrary::ClearTexts() { FreeTexts(Texts); }

void TextLibrary::LoadTextLibrary(bool showMessages) {
  HandheldFileReader file;
  file.SetFileName(FileName.Text());
  if (!file.Open()) {
    if (showMessages) ShowFileMessage("Unable to read from file:", file);
    return;
  }
  int32_t version = 0;
  int32_t count = 0;
  // The version is stored before the count, and && keeps that order. A file shorter than 8 bytes
  // gets the same message as one of another version.
  const bool header = ReadInt(file, version) && ReadInt(file, count);
  if (header && version == kTextLibraryVersion) {
    if (count > 0) {
      CursorList read;
      if (ReadEntries(file, count, read)) {
        ClearTexts();
        Texts.Append(read);
        // Texts owns the loaded texts from here on. Without this Clear, the FreeTexts below would
        // delete texts still in use.
        read.Clear();
      }
      // After a failed read this frees the entries that were read before the failure.
      FreeTexts(read);
    }
  } else if (showMessages) {
    ShowFileMessage("Error", "Incompatible text library file version.");
  }
  file.Close();
}

void TextLibrary::SaveTextLibrary() {
  HandheldFileWriter file;
  file.SetFileName(FileName.Text());
  if (!file.Open()) {
    ShowFileMessage("Unable to write to file:", file);
    return;
  }
  WriteInt(file, kTextLibraryVersion);
  WriteInt(file, static_cast<int32_t>(Texts.Count()));
  // The walk below moves the list's cursor, so the caller's position is kept here and put back
  // afterwards.
  CursorListNode* cursor = Texts.GetCursor();
  for (void* data = Texts.First(); data; data = Texts.Next()) {
    const auto* text = static_cast<const char16_t*>(data);
    const int32_t length = WideLength(text);
    WriteInt(file, kCharacterSize);
    WriteInt(file, length);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(length) * 2);
    for (int32_t i = 0; i < length; ++i) {
      bytes[2 * i] = static_cast<uint8_t>(text[i]);
      bytes[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
    }
    file.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
  }
  Texts.SetCursor(cursor);
  if (!file.Close()) ShowFileMessage("Unable to write to file:", file);
}

}  // namespace pvfiles
