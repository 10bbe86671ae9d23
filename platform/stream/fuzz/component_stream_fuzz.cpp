// Reads any bytes as a component stream: each value's kind decides the next read, as
// a form's reader walks the values it expects, until the stream refuses.

#include "platform/stream/filer.h"
#include "platform/stream/streams.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vstream::MemoryStream stream(std::vector<std::uint8_t>(data, data + size));
  vstream::Reader reader(stream);
  try {
    for (int depth = 0;;) {
      switch (reader.readUInt8() % 8) {
        case 0: reader.readString(); break;
        case 1: reader.readShortString(32); break;
        case 2: reader.readFloat(); break;
        case 3: reader.readDouble(); break;
        case 4: reader.readZeroTerminated(64); break;
        case 5:
          reader.readListBegin();
          ++depth;
          break;
        case 6:
          if (depth > 0 && reader.endOfList()) {
            reader.readListEnd();
            --depth;
          }
          break;
        default: reader.readChar(); break;
      }
    }
  } catch (const vstream::StreamError&) {
  }
  return 0;
}
