// Every translator given cut entities, groups out of order and hostile
// counts: reading ends cleanly, and the sanitizers watch the memory.

#include "database/dxf/tests/entity_fixture.h"

#include <algorithm>

namespace {

using dxftest::lines;
using dxftest::pairs;

// Each text is one entity, with or without its sub-entities, and has no closing pair, because
// ReadEntity adds "0 EOF". Several counts are set to the limits of a 32-bit integer or to a
// billion with hardly any data behind them, so a reader cannot rely on the announced count.
const std::string kFuzzedEntities[] = {
    pairs({"0", "ARC", "10", "1", "20", "2", "40", "3", "50", "0", "51", "90"}),
    pairs({"0", "ELLIPSE", "11", "2", "40", "0.5", "42", "6.28"}),
    pairs({"0", "3DFACE", "10", "1", "13", "4", "70", "5"}),
    pairs({"0", "INSERT", "66", "1",      "2", "D", "0", "ATTRIB", "2", "T",
           "1", "V",      "0",  "ATTRIB", "1", "W", "0", "SEQEND", "8", "S"}),
    pairs({"0", "ATTDEF", "2", "ROOM", "3", "Room name?", "1", "Kitchen", "7", ""}),
    pairs({"0", "DIMENSION", "70", "-2147483648", "1", "t", "2", "B", "13", "1"}),
    pairs({"0", "POLYLINE", "40", "1", "0", "VERTEX", "40", "5", "0", "VERTEX", "41", "7", "0",
           "SEQEND"}),
    pairs({"0", "LWPOLYLINE", "90", "3",  "70", "129", "10",  "0",  "20", "0",  "42", "1",  "40",
           "2", "10",         "1",  "20", "1",  "43",  "0.5", "10", "2",  "20", "2",  "10", "3"}),
    pairs({"0", "LWPOLYLINE", "90", "2147483647", "90", "-1", "20", "1", "10", "1", "90", "1", "10",
           "2", "42", "9"}),
    pairs({"0", "SOLID", "10", "1", "11", "2", "12", "3"}),
    pairs({"0", "SHAPE", "2", "NAME", "41", "2"}),
    pairs({"0", "TEXT", "1", "a", "1", "b", "72", "1", "73", "2"}),
    pairs({"0", "MTEXT", "3", "A", "1", "B", "3", ""}),
    pairs({"0", "TOLERANCE", "1", "t", "3", "s"}),
    pairs({"0",   "HATCH", "2",  "ANSI31", "91", "2",  "92", "2",  "72", "1",  "73",  "1",  "93",
           "2",   "10",    "0",  "20",     "0",  "42", "1",  "10", "1",  "20", "1",   "97", "1",
           "330", "A",     "92", "0",      "93", "2",  "72", "4",  "94", "3",  "95",  "3",  "96",
           "2",   "40",    "0",  "40",     "1",  "40", "1",  "10", "0",  "20", "0",   "42", "1",
           "10",  "1",     "20", "1",      "42", "2",  "97", "1",  "11", "0",  "21",  "0",  "72",
           "3",   "10",    "0",  "20",     "0",  "11", "1",  "21", "0",  "40", "0.5", "50", "0",
           "51",  "90",    "73", "1",      "97", "0",  "78", "1",  "53", "45", "79",  "2",  "49",
           "1",   "49",    "-1", "98",     "1",  "10", "0",  "20", "0"}),
    pairs({"0", "HATCH", "78", "2147483647", "91", "-2147483648", "98", "1000000000", "10", "1"}),
    pairs({"0", "LEADER", "77", "0", "76", "2147483647", "10", "1", "30", "2", "20", "3", "340",
           "FFFFFFFFFF"}),
    pairs({"0", "MLINE", "74", "1000000000", "41", "1", "11", "1", "75", "-1", "42", "2", "33", "3",
           "74", "2", "41", "4"}),
    pairs({"0", "SPLINE", "72", "1000000000", "73", "-1", "20", "1", "10", "2", "40", "1", "41",
           "2", "31", "3", "11", "4"}),
    pairs({"0", "VIEWPORT", "1003", "A", "1003", "", "1040", "1", "1003", "B", "1001", "ACADXXXX",
           "1002", "{{{{{{{{", "1070", "99999999999"}),
};

// Reads every entity of the text and writes each one read.
void readAll(const std::string& text) {
  // The added "0 EOF" also follows a text cut after a code. With "0", "ARC", "10" the "0" becomes
  // the value of group 10, and "EOF" stands where a code is expected.
  dxftest::ReadEntity first(text);
  std::vector<entity*> read;
  // Ends on a negative type or after 100 further records, so a reader that never reports the end
  // cannot hang the test. The first entity is written again on each pass.
  for (int32_t type = first.type(); type >= 0 && read.size() < 100;) {
    dxftest::written(first.get());
    entity* next = kv_create_entity();
    type = first.readNext(next);
    // Stored before its type is looked at, so a record whose reading failed is freed below as
    // well.
    read.push_back(next);
    if (type > 0) dxftest::written(next);
  }
  for (entity* record : read) kv_purge_entity(record);
}

// Puts the first count lines back together with CR LF ends; a count above the size just takes them
// all.
std::string joined(const std::vector<std::string>& all, size_t count) {
  std::string text;
  for (size_t i = 0; i < count && i < all.size(); ++i) text += all[i] + "\r\n";
  return text;
}

TEST(DxfEntityFuzz, CutsAndReorderedGroupsEndCleanly) {
  for (const std::string& entity_text : kFuzzedEntities) {
    const std::vector<std::string> all = lines(entity_text);
    // Cuts after every line, not every pair, so odd cuts end between a code and its value. The 12
    // lines of the ARC give 12 texts.
    for (size_t cut = 1; cut <= all.size(); ++cut) readAll(joined(all, cut));
    for (size_t pair = 2; pair + 3 < all.size(); pair += 2) {
      std::vector<std::string> swapped = all;
      std::swap_ranges(swapped.begin() + pair, swapped.begin() + pair + 2,
                       swapped.begin() + pair + 2);
      readAll(joined(swapped, swapped.size()));
    }
    std::string twice = entity_text + entity_text;
    // Dropping three characters takes the last CR LF and one character of the value. The second
    // ARC then ends in "9", and the "0" of the added "0 EOF" completes it to "90", leaving "EOF"
    // in the place of a code.
    readAll(twice.substr(0, twice.size() - 3));
  }
}

}  // namespace
