// Written files read back: ezdxf loads every one and its audit finds no
// error, and the engine's own reader gets the same entities, points, sizes,
// texts and colours. Also for drawings imported from the symbol library and
// written again.

#include "database/dxf/tests/written_lines.h"
#include "kernel/support/list_walk.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace round_trips_test {
namespace {

using dxftest::kPython;
using dxftest::Lines;

constexpr const char* kLibrary = "/usr/share/librecad/library";

// The entity types an R12 file holds, with the parts of their sequences.
const std::set<std::string> kR12Names = {"POINT",  "LINE",   "CIRCLE",    "ARC",      "TRACE",
                                         "SOLID",  "TEXT",   "SHAPE",     "POLYLINE", "VERTEX",
                                         "SEQEND", "3DFACE", "DIMENSION", "INSERT",   "ATTRIB"};

struct RoundTripImport {
  explicit RoundTripImport(const std::string& path) {
    FILE* file = kv_dxf_open(path.c_str(), 0);
    result = file ? kv_dxfi_load_dxf_file(file, db) : -1;
    kv_dxf_close(file);
  }
  ~RoundTripImport() { kv_purge_data_area(db); }
  RoundTripImport(const RoundTripImport&) = delete;
  RoundTripImport& operator=(const RoundTripImport&) = delete;
  data_area* db = kv_create_data_area();
  int32_t result;
};

// The ENTITIES section as R14 writes it without trading colours, each entity
// a line of its pairs, without the handles and subclass markers a reader
// gives anew and without colours, which are compared apart.
Lines comparable(data_area* db, bool r12_types) {
  scrn_glb* context = kv_create_scrn_glb();
  context->drawing = db;
  const dxftest::Folder folder;
  const Lines all = dxftest::lines(dxftest::writtenFile(context, -14, folder));
  kv_purge_scrn_glb(context);
  const Lines section = dxftest::run(all, {"  2", "ENTITIES"}, all.size());
  Lines entities;
  bool kept = false;
  for (size_t i = 2; i + 1 < section.size() && section[i + 1] != "ENDSEC"; i += 2) {
    const std::string &code = section[i], &value = section[i + 1];
    if (code == "  5" || code == "100" || code == " 62") continue;
    if (code == "0" || code == "  0") {
      kept = !r12_types || kR12Names.contains(value);
      if (kept) entities.push_back(value);
    } else if (kept) {
      entities.back() += " " + code + "=" + value;
    }
  }
  return entities;
}

std::vector<int32_t> colours(const data_area* db, bool r12_types) {
  static const std::set<int32_t> r12 = {
      ENTITY_POINT, ENTITY_LINE,  ENTITY_CIRCLE,   ENTITY_ARC,    ENTITY_TRACE,     ENTITY_SOLID,
      ENTITY_TEXT,  ENTITY_SHAPE, ENTITY_POLYLINE, ENTITY_3DFACE, ENTITY_DIMENSION, ENTITY_INSERT};
  std::vector<int32_t> found;
  for (list_item* i : vorn::items(db->entities)) {
    const auto* e = static_cast<const entity*>(i->data);
    // Hatches and paper-space viewports are read but never written.
    const bool written = e->entity_type != ENTITY_HATCH && e->entity_type != ENTITY_VIEWPORT;
    if (written && (!r12_types || r12.contains(e->entity_type))) found.push_back(e->color);
  }
  return found;
}

// What a colour comes back as: the engine's special colours are written as
// the file's nearest numbers, the common groups leave out colour 0 after the
// exchange, and the reader takes a file's 7 as the engine's 0.
int32_t readBack(int32_t colour, bool exchange) {
  static constexpr int32_t kSpecial[] = {252, 14, 94, 54, 174, 214, 134, 253};
  if (colour >= 9000 && colour <= 9007) return kSpecial[colour - 9000];
  if (exchange) return colour == 7 ? 256 : colour;
  if (colour == 0) return 256;
  return colour == 7 ? 0 : colour;
}

struct Audit {
  std::map<std::string, int> counts;
  Lines errors, fixes;
};

// One run of ezdxf over every file.
std::map<std::string, Audit> audited(const std::vector<std::string>& paths,
                                     const dxftest::Folder& folder) {
  std::string command =
      std::string(kPython) + " " VORN_SOURCE_DIR "/database/dxf/tests/ezdxf_audit.py";
  for (const std::string& path : paths) command += " " + path;
  const std::string report = folder.path() + "/audit.txt";
  EXPECT_EQ(std::system((command + " > " + report + " 2>&1").c_str()), 0)
      << std::ifstream(report).rdbuf();
  std::map<std::string, Audit> audits;
  std::ifstream in(report);
  Audit* current = nullptr;
  for (std::string word; in >> word;) {
    std::string rest;
    std::getline(in, rest);
    std::istringstream fields(rest);
    if (word == "FILE")
      current = &audits[rest.substr(1)];
    else if (word == "ERROR")
      current->errors.push_back(rest);
    else if (word == "FIX")
      current->fixes.push_back(rest);
    else if (word == "COUNT") {
      std::string type;
      int n = 0;
      fields >> type >> n;
      current->counts[type] = n;
    }
  }
  return audits;
}

// The top-level entities of a written file's ENTITIES section, by name.
std::map<std::string, int> writtenCounts(const Lines& all) {
  std::map<std::string, int> counts;
  const Lines section = dxftest::run(all, {"  2", "ENTITIES"}, all.size());
  for (size_t i = 2; i + 1 < section.size(); i += 2)
    if (section[i] == "0" && section[i + 1] != "VERTEX" && section[i + 1] != "ATTRIB")
      ++counts[section[i + 1]];
  return counts;
}

// The dictionaries and the style of the fixed OBJECTS section name no owner,
// which ezdxf puts in.
bool explainedFix(const std::string& fix) {
  for (const char* object : {"(#D)", "(#E)", "(#4C)", "(#1C)", "(#4D)"})
    if (fix.starts_with(" 202 ") && fix.ends_with(object)) return true;
  return false;
}

bool available() {
  return std::filesystem::exists(kPython) &&
         std::system((std::string(kPython) + " -c 'import ezdxf' 2>/dev/null").c_str()) == 0;
}

struct Written {
  std::string path;
  Lines lines;
};

void expectReadBack(data_area* original, const Written& written, int32_t word,
                    const std::string& what) {
  const bool r12 = word != 13 && word != -13 && word != 14 && word != -14;
  const RoundTripImport back(written.path);
  ASSERT_EQ(back.result, 0) << what;
  EXPECT_EQ(comparable(back.db, r12), comparable(original, r12)) << what;
  std::vector<int32_t> expected = colours(original, r12);
  for (int32_t& colour : expected) colour = readBack(colour, word >= 0);
  EXPECT_EQ(colours(back.db, r12), expected) << what;
}

TEST(DxfRoundTrips, WrittenFilesReadBack) {
  if (!available()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const dxftest::Folder folder;
  std::vector<std::string> paths;
  std::map<std::string, std::map<std::string, int>> expected_counts;
  auto keep = [&](const std::string& name, const std::string& bytes) {
    const std::string path = folder.write(name, bytes);
    paths.push_back(path);
    expected_counts[path] = writtenCounts(dxftest::lines(bytes));
    return Written{path, dxftest::lines(bytes)};
  };
  for (int32_t word : {12, -12, 13, -13, 14, -14}) {
    const dxftest::ExportDrawing drawing;
    const Written written = keep("drawing" + std::to_string(word) + ".dxf", drawing.written(word));
    expectReadBack(drawing.db, written, word, "drawing " + std::to_string(word));
  }
  for (const char* name : {"plan/architect/Complete-Lib-V.dxf", "elektro/power/pe25.dxf",
                           "elektro/electronics/trig.dxf"}) {
    const RoundTripImport library(std::string(kLibrary) + "/" + name);
    ASSERT_EQ(library.result, 0) << name;
    scrn_glb* context = kv_create_scrn_glb();
    context->drawing = library.db;
    for (int32_t word : {12, 13, 14}) {
      const std::string what = std::string(name) + " " + std::to_string(word);
      const Written written =
          keep(std::filesystem::path(name).stem().string() + std::to_string(word) + ".dxf",
               dxftest::writtenFile(context, word, folder));
      expectReadBack(library.db, written, word, what);
    }
    kv_purge_scrn_glb(context);
  }
  const std::map<std::string, Audit> audits = audited(paths, folder);
  ASSERT_EQ(audits.size(), paths.size());
  for (const std::string& path : paths) {
    const Audit& audit = audits.at(path);
    EXPECT_EQ(audit.errors, Lines{}) << path;
    for (const std::string& fix : audit.fixes) EXPECT_TRUE(explainedFix(fix)) << path << fix;
    EXPECT_EQ(audit.counts, expected_counts[path]) << path;
  }
}

// A block of every type that only R13 and R14 files hold, and two inserts of it,
// one mirrored through its extrusion. ezdxf reads each insert with the extrusion
// it had, and each block with every type its version holds, with no audit error.
TEST(DxfRoundTrips, BlockEntitiesAndInsertExtrusionsReadBack) {
  if (!available()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const std::string block =
      "0\nBLOCK\n2\nPARTS\n8\n0\n70\n0\n10\n0\n20\n0\n"
      "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
      "0\nMTEXT\n8\n0\n10\n1\n20\n2\n40\n0.5\n1\nKitchen\n"
      "0\nSPLINE\n8\n0\n70\n8\n71\n3\n40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n"
      "10\n0\n20\n0\n10\n1\n20\n2\n10\n3\n20\n2\n10\n4\n20\n0\n"
      "0\nTOLERANCE\n8\n0\n3\nSTANDARD\n10\n1\n20\n1\n1\n%%v0.1\n"
      "0\nLEADER\n8\n0\n3\nSTANDARD\n71\n1\n76\n2\n10\n0\n20\n0\n10\n2\n20\n2\n"
      "0\nRAY\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n"
      "0\nXLINE\n8\n0\n10\n0\n20\n0\n11\n0\n21\n1\n"
      "0\nENDBLK\n";
  const std::string inserts =
      "0\nINSERT\n8\n0\n2\nPARTS\n10\n5\n20\n5\n210\n0\n220\n0\n230\n-1\n"
      "0\nINSERT\n8\n0\n2\nPARTS\n10\n9\n20\n5\n";
  const std::set<std::string> kinds = {"LINE",   "MTEXT", "SPLINE", "TOLERANCE",
                                       "LEADER", "RAY",   "XLINE"};
  const dxftest::Folder folder;
  const RoundTripImport drawing(folder.write(
      "parts.dxf", "0\nSECTION\n2\nBLOCKS\n" + block + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
                       inserts + "0\nENDSEC\n0\nEOF\n"));
  ASSERT_EQ(drawing.result, DXF_LOADED);
  scrn_glb* context = kv_create_scrn_glb();
  context->drawing = drawing.db;
  std::vector<std::string> paths;
  for (int32_t word : {12, 13, 14})
    paths.push_back(folder.write("parts" + std::to_string(word) + ".dxf",
                                 dxftest::writtenFile(context, word, folder)));
  kv_purge_scrn_glb(context);
  const std::string script = folder.write(
      "parts.py",
      "import sys, ezdxf\n"
      "for path in sys.argv[1:]:\n"
      "  doc = ezdxf.readfile(path)\n"
      "  print('FILE', path)\n"
      "  for e in doc.modelspace().query('INSERT'):\n"
      "    print('EXTRUSION', ' '.join('%g' % v for v in e.dxf.extrusion))\n"
      "  print('BLOCK', ' '.join(sorted(e.dxftype() for e in doc.blocks.get('PARTS'))))\n");
  const std::string report = folder.path() + "/parts.txt";
  std::string command = std::string(kPython) + " " + script;
  for (const std::string& path : paths) command += " " + path;
  ASSERT_EQ(std::system((command + " > " + report + " 2>&1").c_str()), 0)
      << std::ifstream(report).rdbuf();
  Lines read;
  std::ifstream in(report);
  for (std::string line; std::getline(in, line);) read.push_back(line);
  ASSERT_EQ(read.size(), 4 * paths.size());
  const std::map<std::string, Audit> audits = audited(paths, folder);
  for (size_t i = 0; i < paths.size(); ++i) {
    const bool r12 = i == 0;
    SCOPED_TRACE(paths[i]);
    std::string types;
    for (const std::string& kind : kinds)
      if (!r12 || kR12Names.count(kind)) types += (types.empty() ? "" : " ") + kind;
    const Lines expected = {"FILE " + paths[i], "EXTRUSION 0 0 -1", "EXTRUSION 0 0 1",
                            "BLOCK " + types};
    EXPECT_EQ(Lines(read.begin() + 4 * i, read.begin() + 4 * i + 4), expected);
    const Audit& audit = audits.at(paths[i]);
    EXPECT_EQ(audit.errors, Lines{});
    for (const std::string& fix : audit.fixes) EXPECT_TRUE(explainedFix(fix)) << fix;
  }
}

}  // namespace
}  // namespace round_trips_test
