// A file of the writers' output, one entity of each type they handle inside
// the HEADER, TABLES and ENTITIES frame, loaded by ezdxf with the counts,
// attribute tags and dimension texts written.

#include "database/dxf/tests/entity_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using dxftest::kPython;
using dxftest::pairs;

// Group pairs of each entity, read by the readers and written again.
const char* const kWrittenEntities[] = {
    "0\nLINE\n8\nA\n10\n1\n20\n2\n11\n3\n21\n4\n",
    "0\nPOINT\n8\nA\n10\n5\n20\n6\n",
    "0\nARC\n8\nA\n10\n1\n20\n1\n40\n2\n50\n10\n51\n80\n",
    "0\nCIRCLE\n8\nA\n10\n3\n20\n3\n40\n1.5\n",
    "0\nELLIPSE\n8\nA\n10\n1\n20\n2\n11\n3\n21\n0\n40\n0.5\n41\n0.25\n42\n4.5\n",
    "0\n3DFACE\n8\nA\n10\n0\n20\n0\n11\n1\n21\n0\n12\n1\n22\n1\n32\n1\n13\n0\n23\n1\n33\n1\n",
    "0\nSOLID\n8\nA\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n1\n23\n1\n",
    "0\nTRACE\n8\nA\n10\n0\n20\n0\n11\n2\n21\n0\n12\n0\n22\n1\n13\n2\n23\n1\n",
    "0\nSHAPE\n8\nA\n10\n2\n20\n2\n40\n1.5\n2\nDOOR\n",
    "0\nTEXT\n8\nA\n10\n1\n20\n2\n40\n0.5\n1\nMIDDLE\n72\n1\n73\n2\n11\n1\n21\n2\n",
    "0\nMTEXT\n8\nA\n10\n1\n20\n2\n40\n0.5\n3\nAAA\n3\nBBB\n1\nCCC\n",
    "0\nATTDEF\n8\nA\n10\n0\n20\n0\n40\n1\n1\nKitchen\n3\nRoom name?\n2\nROOM\n70\n0\n",
    "0\nINSERT\n8\nA\n66\n1\n2\nROOMTAG\n10\n10\n20\n10\n50\n30\n"
    "0\nATTRIB\n8\nA\n10\n10\n20\n10\n40\n1\n1\nKitchen\n2\nROOM\n"
    "0\nATTRIB\n8\nA\n10\n10\n20\n9\n40\n1\n1\n12.5\n2\nAREA\n0\nSEQEND\n8\nA\n",
    "0\nPOLYLINE\n8\nA\n66\n1\n70\n1\n0\nVERTEX\n8\nA\n10\n0\n20\n0\n40\n0.5\n41\n1.5\n42\n0.3\n"
    "0\nVERTEX\n8\nA\n10\n4\n20\n0\n0\nVERTEX\n8\nA\n10\n4\n20\n3\n42\n-1\n0\nSEQEND\n8\nA\n",
    "0\nLWPOLYLINE\n8\nA\n90\n3\n70\n1\n10\n0\n20\n0\n40\n0.25\n41\n0.75\n42\n0.5\n10\n5\n20\n0\n"
    "10\n5\n20\n4\n42\n1\n",
    "0\nDIMENSION\n8\nA\n2\n*D1\n10\n0\n20\n3\n11\n2\n21\n3\n70\n0\n13\n0\n23\n0\n14\n4\n24\n0\n",
    "0\nDIMENSION\n8\nA\n2\n*D2\n10\n0\n20\n0\n11\n1\n21\n1\n70\n1\n13\n0\n23\n0\n14\n3\n24\n4\n",
    "0\nDIMENSION\n8\nA\n2\n*D3\n10\n0\n20\n0\n11\n1\n21\n1\n70\n4\n15\n1.4\n25\n1.4\n40\n0\n",
    "0\nTOLERANCE\n8\nA\n3\nSTANDARD\n10\n1\n20\n1\n1\n%%v0.1\n",
    "0\nLEADER\n8\nA\n3\nSTANDARD\n71\n1\n76\n3\n10\n0\n20\n0\n10\n2\n20\n2\n10\n4\n20\n2\n",
    "0\nMLINE\n8\nA\n2\nSTANDARD\n40\n1\n70\n0\n71\n1\n72\n2\n73\n2\n10\n0\n20\n0\n"
    "11\n0\n21\n0\n12\n1\n22\n0\n13\n0\n23\n1\n74\n2\n41\n0.5\n41\n0\n75\n0\n"
    "74\n2\n41\n-0.5\n41\n0\n75\n0\n"
    "11\n5\n21\n0\n12\n1\n22\n0\n13\n0\n23\n1\n74\n2\n41\n0.5\n41\n0\n75\n0\n"
    "74\n2\n41\n-0.5\n41\n0\n75\n0\n",
    "0\nSPLINE\n8\nA\n70\n8\n71\n3\n40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n"
    "10\n0\n20\n0\n10\n1\n20\n2\n10\n3\n20\n2\n10\n4\n20\n0\n",
};

// CR LF line ends, and a handle of its own for each entity and sub-entity,
// so that the writers add the subclass markers of an R2000 file.
std::string withHandles(const char* text, uint32_t& handle) {
  std::string result;
  std::istringstream lines(text);
  for (std::string code, value; std::getline(lines, code) && std::getline(lines, value);) {
    result += code + "\r\n" + value + "\r\n";
    if (code == "0") {
      char hex[16];
      std::snprintf(hex, sizeof hex, "%X", handle++);
      result += std::string("5\r\n") + hex + "\r\n";
    }
  }
  return result;
}

// Writes every entity of kWrittenEntities through the writers into a whole file;
// returns the count of each type written, as ezdxf names them.
std::map<std::string, int> writeFile(const std::string& path) {
  std::map<std::string, int> written;
  FILE* file = kv_dxf_open(path.c_str(), 1);
  EXPECT_NE(file, nullptr);
  if (!file) return written;
  auto put = [file](int32_t code, const char* value) { kv_dxfo_put_grpval(file, code, value); };
  put(0, "SECTION");
  put(2, "HEADER");
  put(9, "$ACADVER");
  put(1, "AC1015");
  put(0, "ENDSEC");
  put(0, "SECTION");
  put(2, "TABLES");
  put(0, "TABLE");
  put(2, "LAYER");
  put(70, "1");
  layer_tbl* layer = kv_create_layer_tbl("A");
  // A record of a drawing has its handle; a loose one has none, and 0 is no handle.
  layer->handle = 0x10;
  kv_dxfo_put_layer_tbl(file, layer);
  kv_purge_layer_tbl(layer);
  put(0, "ENDTAB");
  put(0, "ENDSEC");
  put(0, "SECTION");
  put(2, "ENTITIES");
  uint32_t handle = 0x100;
  for (const char* text : kWrittenEntities) {
    dxftest::ReadEntity read(withHandles(text, handle));
    EXPECT_NE(read.type(), 0) << text;
    // The entity dispatch leaves attribute definitions to the block writers.
    const bool definition = read.type() == ENTITY_ATTDEF;
    EXPECT_EQ(definition ? kv_dxfo_put_attdef_entity(file, read.get())
                         : kv_dxfo_put_entity(file, read.get()),
              0)
        << text;
    if (definition) {
      ++written["ATTDEF"];
      continue;
    }
    const std::vector<std::string> types = dxftest::groupValues(dxftest::written(read.get()), "0");
    for (const std::string& type : types)
      if (type != "VERTEX" && type != "SEQEND") ++written[type];
  }
  put(0, "ENDSEC");
  put(0, "EOF");
  EXPECT_EQ(kv_dxf_close(file), 0);
  return written;
}

TEST(DxfWritersOutput, EzdxfLoadsItWithTheCountsWritten) {
  if (!std::filesystem::exists(kPython)) GTEST_SKIP() << "python3 is not installed";
  dxftest::Folder folder;
  const std::string path = folder.path() + "/writers.dxf";
  const std::map<std::string, int> written = writeFile(path);
  // A fatal error of ezdxf's loader fails the script; ATTRIBs are counted
  // per INSERT as the loader hangs them there.
  const std::string script =
      "import sys, collections, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "n = collections.Counter(e.dxftype() for e in doc.modelspace())\n"
      "n['ATTRIB'] = sum(len(e.attribs) for e in doc.modelspace() if e.dxftype() == 'INSERT')\n"
      "for t, k in sorted(n.items()): print('COUNT', t, k)\n"
      "for e in doc.modelspace():\n"
      "  for a in (e.attribs if e.dxftype() == 'INSERT' else [e]):\n"
      "    if a.dxftype() in ('ATTDEF', 'ATTRIB'): print('TAG', a.dxftype(), a.dxf.tag)\n"
      "    if a.dxftype() == 'DIMENSION': print('TEXT', a.dxftype(), repr(a.dxf.text))\n";
  const std::string script_path = folder.write("load.py", script);
  const std::string report = folder.path() + "/report.txt";
  if (std::system((std::string(kPython) + " -c 'import ezdxf' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "ezdxf is not installed";
  ASSERT_EQ(
      std::system((std::string(kPython) + " " + script_path + " " + path + " > " + report + " 2>&1")
                      .c_str()),
      0)
      << std::ifstream(report).rdbuf();
  std::map<std::string, int> loaded;
  std::vector<std::string> values;
  std::ifstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word, type;
    if (words >> word >> type && word == "COUNT")
      words >> loaded[type];
    else
      values.push_back(line);
  }
  EXPECT_EQ(loaded, written);
  EXPECT_EQ(written.size(), 20u);
  // Tags follow the attribute's subclass marker, where ezdxf reads them; a
  // dimension's empty text shows the measurement.
  EXPECT_EQ(values, (std::vector<std::string>{"TAG ATTDEF ROOM", "TAG ATTRIB ROOM",
                                              "TAG ATTRIB AREA", "TEXT DIMENSION ''",
                                              "TEXT DIMENSION ''", "TEXT DIMENSION ''"}));
}

}  // namespace
