// The DXF writer's entry: markers, the version and colours a version word
// chooses, the HEADER variables, and files that are put in place whole or
// not at all.

#include "database/dxf/tests/written_lines.h"
#include "platform/win/message_box.h"
#include "platform/win/tests/scoped_environment.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using dxftest::Lines;

// Group codes are printed right-aligned in three columns and every line ends in CR LF, so the
// expected strings pin the exact bytes as well as the names.
TEST(DxfMarkers, SectionsAndTableHeads) {
  const std::string tables = dxftest::printed([](FILE* file) {
    kv_dxfo_start_tables_sec(file);
    kv_dxfo_end_section(file);
  });
  EXPECT_EQ(tables, "  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nENDSEC\r\n");
  // A null first argument is accepted here: the head still gets its handle, group 5, and its class
  // marker, group 100.
  const std::string head =
      dxftest::printed([](FILE* file) { kv_dxfo_start_table(nullptr, file, TABLE_DIMSTYLE); });
  EXPECT_EQ(dxftest::lines(head),
            (Lines{"  0", "TABLE", "  2", "DIMSTYLE", "  5", "A", "100", "AcDbSymbolTable"}));
  // Without a file to write to, the marker writers answer 1, their failure value, instead of
  // writing.
  EXPECT_EQ(kv_dxfo_end_of_file(nullptr), 1);
  EXPECT_EQ(kv_dxfo_start_table(nullptr, nullptr, TABLE_LAYER), 1);
}

// The sign of the word chooses the colours, its size the version.
TEST(DxfVersionWord, ChoosesVersionAndColours) {
  const dxftest::Drawing drawing;
  // The line has colour 0, which makes the sign of the word visible: a word of 0 or above writes
  // it as 7, a negative one writes no group 62 at all.
  drawing.add(dxftest::entityOf(drawing.db, ENTITY_LINE, kv_create_line_ent(), 0));
  struct Case {
    int32_t word;
    const char* version;
    Lines colour;
  };
  // The magnitudes 13 and 14 alone lead to the newer versions here. A larger number such as 15 or
  // 1000 does not mean a later version but falls back to AC1009, as 0 and 12 do.
  const Case cases[] = {
      {0, "AC1009", {" 62", "   7"}},
      {12, "AC1009", {" 62", "   7"}},
      {15, "AC1009", {" 62", "   7"}},
      {1000, "AC1009", {" 62", "   7"}},
      {-1, "AC1009", {}},
      {-12, "AC1009", {}},
      {13, "AC1012", {" 62", "   7"}},
      {-13, "AC1012", {}},
      {14, "AC1014", {" 62", "   7"}},
      {-14, "AC1014", {}},
  };
  for (const Case& c : cases) {
    // The same drawing is written for every word, so a write that changed it would spoil the cases
    // after it.
    const Lines all = drawing.written(c.word);
    EXPECT_EQ(dxftest::variable(all, "$ACADVER"), (Lines{"  1", c.version})) << c.word;
    const Lines line_pairs = dxftest::entityPairs(all, "LINE");
    // A missing LINE would also yield no group 62, and the negative words would then pass with
    // nothing checked.
    ASSERT_FALSE(line_pairs.empty()) << c.word;
    EXPECT_EQ(dxftest::run(line_pairs, {" 62"}, 2), c.colour) << c.word;
  }
  // The trade of 0 for 7 belongs to the output; after ten writes the entity itself must still hold
  // 0.
  EXPECT_EQ(static_cast<entity*>(drawing.db->entities->head->data)->color, 0);
}

// Gives the blocks the distinct names B0, B1 and so on. Their number matters, because the handle
// seed that is written grows with it. Each block is handed to the drawing's list and not freed
// here.
void addBlocks(data_area* db, int n) {
  for (int i = 0; i < n; ++i) {
    block_ent* block = kv_create_block_ent();
    kv_strcpy(block->name, sizeof block->name, ("B" + std::to_string(i)).c_str());
    kv_update_block_list(db, UPDATE_ADD, block);
  }
}

TEST(DxfHeaderVariables, ValuesAsWritten) {
  struct Case {
    const char* what;
    // Runs on a new drawing before it is written, and may change the header, the drawing's lists
    // or both.
    std::function<void(data_area*, header&)> prepare;
    int32_t word;
    const char* variable;
    // An empty list means that the variable is left out altogether. That differs from a group code
    // followed by an empty line, as for $DIMBLK, and from one followed by a single blank, which
    // R14 uses for an empty $MENU or $CMLSTYLE.
    Lines expected;
  };
  // The colour cases show the trade in both directions: with word 13, 0 becomes 7 and 7 becomes 0,
  // while -13 keeps 0. The special colour 9008 comes out as 0 and is not traded on to 7, so a
  // mapped colour must not pass through the trade a second time.
  const Case cases[] = {
      {"seed and two blocks",
       [](data_area* db, header& h) {
         // The seed written is the header's plus 20, plus 3 for each block, in hexadecimal. Here
         // 31 + 20 + 2 * 3 = 57, which is 39; the next case has no blocks and gives 51, which is
         // 33.
         addBlocks(db, 2);
         h.handseed = 31;
       },
       13,
       "$HANDSEED",
       {"  5", "39"}},
      {"seed without blocks",
       [](data_area*, header& h) { h.handseed = 31; },
       13,
       "$HANDSEED",
       {"  5", "33"}},
      {"R14 seed, three blocks",
       [](data_area* db, header& h) {
         // R14 follows the same sum: 100 + 20 + 3 * 3 = 129, which is 81 in hexadecimal.
         addBlocks(db, 3);
         h.handseed = 100;
       },
       14,
       "$HANDSEED",
       {"  5", "81"}},
      {"colour 0 traded",
       [](data_area*, header& h) { h.color = 0; },
       13,
       "$CECOLOR",
       {" 62", "     7"}},
      {"colour 0 traded in R12",
       [](data_area*, header& h) { h.color = 0; },
       0,
       "$CECOLOR",
       {" 62", "     7"}},
      {"colour 0 kept",
       [](data_area*, header& h) { h.color = 0; },
       -13,
       "$CECOLOR",
       {" 62", "     0"}},
      {"colour 7 traded",
       [](data_area*, header& h) { h.color = 7; },
       13,
       "$CECOLOR",
       {" 62", "     0"}},
      {"by block",
       [](data_area*, header& h) { h.color = 9008; },
       13,
       "$CECOLOR",
       {" 62", "     0"}},
      {"special colour",
       [](data_area*, header& h) { h.dimstyle.dimclrt = 9001; },
       13,
       "$DIMCLRT",
       {" 70", "    14"}},
      {"empty layer", [](data_area*, header& h) { h.layer[0] = '\0'; }, 13, "$CLAYER", {}},
      {"empty arrow block",
       [](data_area*, header& h) { h.dimstyle.dimblk[0] = '\0'; },
       13,
       "$DIMBLK",
       {"  1", ""}},
      {"R13 empty menu", [](data_area*, header& h) { h.menu[0] = '\0'; }, 13, "$MENU", {}},
      {"R14 empty menu",
       [](data_area*, header& h) { h.menu[0] = '\0'; },
       14,
       "$MENU",
       {"  1", " "}},
      {"R14 empty multi-line style",
       [](data_area*, header& h) { h.cmlstyle[0] = '\0'; },
       14,
       "$CMLSTYLE",
       {"  2", " "}},
      {"R14 empty text style of dimensions",
       [](data_area*, header& h) { h.dimtxsty[0] = '\0'; },
       14,
       "$DIMTXSTY",
       {}},
      {"R14 proxy graphics", [](data_area*, header&) {}, 14, "$PROXYGRAPHICS", {" 70", "     1"}},
      {"R14 measurement", [](data_area*, header&) {}, 14, "$MEASUREMENT", {" 70", "     0"}},
      {"R12 version",
       [](data_area*, header& h) { kv_strcpy(h.acadver, 32, "AC1015"); },
       12,
       "$ACADVER",
       {"  1", "AC1009"}},
      {"R13 version whatever was read",
       [](data_area*, header& h) { kv_strcpy(h.acadver, 32, "AC1009"); },
       13,
       "$ACADVER",
       {"  1", "AC1012"}},
      {"R14 version",
       [](data_area*, header& h) { kv_strcpy(h.acadver, 32, "AC1009"); },
       14,
       "$ACADVER",
       {"  1", "AC1014"}},
      {"R12 without handles", [](data_area*, header&) {}, 12, "$HANDLING", {}},
      {"angle base",
       [](data_area*, header& h) { h.angbase = 0; },
       13,
       "$ANGBASE",
       {" 50", "0.000000000"}},
      {"line-type scale",
       [](data_area*, header& h) { h.dxf_ltscale = 1; },
       13,
       "$LTSCALE",
       {" 40", "1.000000"}},
      {"ortho mode",
       [](data_area*, header& h) { h.orthomode = 1; },
       13,
       "$ORTHOMODE",
       {" 70", "     1"}},
  };
  for (const Case& c : cases) {
    // A new drawing for each case keeps one case's header values and blocks out of the next.
    const dxftest::Drawing drawing;
    header& h = *drawing.db->header;
    c.prepare(drawing.db, h);
    // Copied after the preparation, so that the comparison below sees just what the writing did to
    // the header.
    const header before = h;
    EXPECT_EQ(dxftest::variable(drawing.written(c.word), c.variable), c.expected) << c.what;
    // Colours are traded for the output alone: a drawing whose colour 0 was written as 7 must
    // still hold 0 afterwards.
    EXPECT_EQ(h.color, before.color) << c.what;
  }
}

// Every variable of its version in its place, the code page of R14 second.
TEST(DxfHeaderVariables, OrderOfEachVersion) {
  const dxftest::Drawing drawing;
  header& h = *drawing.db->header;
  // These texts are filled in so that a variable left out when its text is empty, as R14 does with
  // $DIMTXSTY, still takes its place in the order and the counts.
  kv_strcpy(h.dwgcodepage, sizeof h.dwgcodepage, "ANSI_1252");
  kv_strcpy(h.ucsname, sizeof h.ucsname, "PLAN");
  kv_strcpy(h.pucsname, sizeof h.pucsname, "SHEET");
  kv_strcpy(h.dimtxsty, sizeof h.dimtxsty, "STANDARD");
  // Collects the variable names of the first section. Codes stand at the even indices and values
  // at the odd ones, so stepping by two keeps a value that looks like a code from being taken for
  // one. The first ENDSEC ends the walk before later sections are reached.
  auto names = [&](int32_t word) {
    const Lines all = drawing.written(word);
    Lines found;
    for (size_t i = 0; i + 1 < all.size() && all[i + 1] != "ENDSEC"; i += 2)
      if (all[i] == "  9") found.push_back(all[i + 1]);
    return found;
  };
  const Lines r12 = names(12), r13 = names(13), r14 = names(14);
  // The exact counts catch a variable that was dropped or written twice, which the comparisons of
  // order below could miss in R12.
  EXPECT_EQ(r12.size(), 132u);
  EXPECT_EQ(r13.size(), 134u);
  EXPECT_EQ(r14.size(), 162u);
  EXPECT_EQ(r13.back(), "$DWGCODEPAGE");
  EXPECT_EQ(r14[1], "$DWGCODEPAGE");
  // The name after $ATTREQ shows where R13 puts $HANDLING, which R12 does not write. Taking the
  // next element relies on $ATTREQ being present and not the last name.
  EXPECT_EQ(*(std::ranges::find(r12, "$ATTREQ") + 1), "$SURFTAB1");
  EXPECT_EQ(*(std::ranges::find(r13, "$ATTREQ") + 1), "$HANDLING");
  // R14 is R13 with the code page moved up and its own variables added.
  Lines r14_of_r13 = r14;
  // Drops the names that R13 does not have and leaves the others in their R14 order.
  std::erase_if(r14_of_r13,
                [&](const std::string& name) { return std::ranges::find(r13, name) == r13.end(); });
  Lines r13_moved = r13;
  // Moves the last name to the second place and shifts those between back by one: A B C D becomes
  // A D B C. In R13 the last name is $DWGCODEPAGE, as checked above.
  std::rotate(r13_moved.begin() + 1, r13_moved.end() - 1, r13_moved.end());
  EXPECT_EQ(r14_of_r13, r13_moved);
  // R14 has 162 names and shares all 134 of R13, which leaves 28 of its own.
  EXPECT_EQ(r14.size() - r14_of_r13.size(), 28u);
}

// Texts are written as the engine keeps them, in Windows-1252, whatever code
// page the drawing was read with.
TEST(DxfHeaderVariables, CodePageIsTheEngines) {
  for (const char* read_with : {"", "ANSI_936", "UTF-8"}) {
    const dxftest::Drawing drawing;
    // Set straight in the header, as if a file had brought it; the writer must not pass it on,
    // whichever version or sign the word has.
    kv_strcpy(drawing.db->header->dwgcodepage, 32, read_with);
    for (int32_t word : {12, -13, 14})
      EXPECT_EQ(dxftest::variable(drawing.written(word), "$DWGCODEPAGE"),
                (Lines{"  3", "ANSI_1252"}))
          << read_with << " " << word;
  }
}

// A dimension without a text of its own writes the empty text, which shows
// the measurement; a blank would show nothing.
TEST(DxfWholeFiles, DimensionWithoutTextShowsTheMeasurement) {
  const dxftest::Drawing drawing;
  dim_ent* dimension = kv_create_dim_ent();
  kv_strcpy(dimension->block, 32, "*D1");
  // The two points lie 4 apart, so the dimension has a length to measure although its text is left
  // unset.
  dimension->defpnt2 = {0, 0, 0};
  dimension->defpnt3 = {4, 0, 0};
  drawing.add(dxftest::entityOf(drawing.db, ENTITY_DIMENSION, dimension));
  for (int32_t word : {12, 13, 14}) {
    const Lines groups = dxftest::entityPairs(drawing.written(word), "DIMENSION");
    const auto text = std::ranges::find(groups, "  1");
    // The group must be present with an empty value; leaving it out does not count. The check also
    // guards the step to the following line.
    ASSERT_NE(text, groups.end()) << word;
    EXPECT_EQ(*(text + 1), "") << word;
  }
}

// The readers keep 255 characters of a line; every number and text written
// fits, and the numbers read back as they were.
TEST(DxfWholeFiles, NoLineLongerThanTheReadersTake) {
  const dxftest::Drawing drawing;
  line_ent* line = kv_create_line_ent();
  // In plain decimal notation 1e308 alone takes 309 digits, more than a reader keeps of a line, so
  // numbers of this size need a shorter form. The y value is the largest finite double; rounding
  // it upwards while printing would make it unreadable as a finite number.
  line->start = {1e308, -1.7976931348623157e308, 0.5};
  line->end = {1e250, 123456.25, -1e-300};
  drawing.add(dxftest::entityOf(drawing.db, ENTITY_LINE, line));
  text_ent* text = kv_create_text_ent();
  // Longer than a line may be, so that the writer has to cut it; 255 of the 300 characters are
  // expected back.
  const std::string long_text(300, 'w');
  text->text = dxftest::ownedText(long_text.c_str());
  kv_strcpy(text->name, 32, "STANDARD");
  drawing.add(dxftest::entityOf(drawing.db, ENTITY_TEXT, text));
  for (int32_t word : {12, 13, 14}) {
    const std::string written = dxftest::writtenFile(drawing.context, word, drawing.folder);
    for (const std::string& each : dxftest::lines(written))
      EXPECT_LE(each.size(), 255u) << word << ": " << each.substr(0, 40);
    const dxftest::OpenDxf dxf(written);
    data_area* back = kv_create_data_area();
    ASSERT_EQ(kv_dxfi_load_dxf_file(dxf.get(), back), DXF_LOADED) << word;
    const list_hdr* entities = kv_get_data_list(back, TABLE_ENTITIES);
    ASSERT_EQ(ll_get_list_count(entities), 2) << word;
    // A list item holds an entity, and the entity points to the record of its kind. The casts
    // below therefore depend on the order in the file: the line was added first and the text last.
    auto geometry = [](const list_item* item) {
      return static_cast<entity*>(item->data)->geometry;
    };
    const auto& read_line = *static_cast<line_ent*>(geometry(entities->head));
    // Compared exactly and not within a tolerance, since a form with too few digits would bring
    // back a neighbouring number.
    EXPECT_EQ(read_line.start.x, line->start.x) << word;
    EXPECT_EQ(read_line.start.y, line->start.y) << word;
    EXPECT_EQ(read_line.end.x, line->end.x) << word;
    EXPECT_EQ(read_line.end.y, line->end.y) << word;
    const auto& read_text = *static_cast<text_ent*>(geometry(entities->tail));
    EXPECT_EQ(std::string(read_text.text), long_text.substr(0, 255)) << word;
    kv_purge_data_area(back);
  }
}

// The written file replaces the old one only when every write succeeded.
class DxfWholeWrite : public ::testing::Test {
 protected:
  // Puts a small older file at the target before each test, so that a failed write has something
  // to spoil.
  void SetUp() override { std::ofstream(target, std::ios::binary) << old_bytes; }
  // Reads in binary mode so that line ends are compared as they are on disk. A missing file gives
  // an empty string, which differs from the old content.
  std::string bytes() const {
    std::ifstream in(target, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Lists the whole folder, so a partly written file left beside the target shows up too. The
  // names are sorted because a directory is walked in no fixed order.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(drawing.folder.path()))
      found.push_back(entry.path().filename());
    std::ranges::sort(found);
    return found;
  }

  // Must stay ahead of the target, whose initializer uses its folder: members are built in the
  // order they are declared.
  dxftest::ExportDrawing drawing;
  const std::string target = drawing.folder.path() + "/plan.dxf";
  const std::string old_bytes = "0\r\nEOF\r\n";
};

// A child process writes under a file-size limit, so the writes fail part-way.
int writeUnderLimit(scrn_glb* context, const std::string& target, rlim_t bytes) {
  // The limit holds for a whole process and would hit the test's own output as well, so it is set
  // in a child and ends with it.
  const pid_t child = fork();
  if (child == 0) {
    // By default this signal kills the process at the limit. Once it is ignored, the write itself
    // fails and the writer gets to handle the error.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Lowers the soft limit and keeps the hard one as it was read.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    // Carries the writer's result back as the exit status. Unlike a normal exit, this does not
    // flush stream buffers inherited from the parent, whose content would otherwise appear twice.
    _exit(kv_output_dxf_file(context, target.c_str()));
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal gives -1, which cannot be confused with the writer's 0 or 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(DxfWholeWrite, FailedWriteLeavesTheOldFile) {
  for (int32_t word : {12, 13, 14}) {
    drawing.context->dxf_version = word;
    // The limit of 4096 bytes lets a write begin but is too small for the drawing in any of the
    // three versions.
    EXPECT_EQ(writeUnderLimit(drawing.context, target, 4096), 1) << word;
    EXPECT_EQ(bytes(), old_bytes) << word;
    EXPECT_EQ(names(), std::vector<std::string>{"plan.dxf"}) << word;
  }
  drawing.context->dxf_version = 14;
  // The counterpart without a limit: the same helper and drawing now succeed, so the failures
  // above came from the limit.
  EXPECT_EQ(writeUnderLimit(drawing.context, target, RLIM_INFINITY), 0);
  EXPECT_EQ(bytes(), drawing.written(14));
  // The other name comes from the comparison before it, which writes the drawing to a file of its
  // own in the same folder.
  EXPECT_EQ(names(), (std::vector<std::string>{"drawing.dxf", "plan.dxf"}));
}

TEST_F(DxfWholeWrite, MissingFolderOrArguments) {
  // The engine's message file, so that the open's message is shown.
  const dxftest::Folder messages;
  std::filesystem::create_directories(messages.path() + "/MSG");
  messages.write("MSG/KVMSG.DAT", "NOFILE Cannot open the file\n");
  {
    // The variable is set for this block alone, so the calls further down run without the message
    // file.
    const ScopedEnvironment link{"KVLINK", messages.path()};
    // Recorded boxes outlast a test; without clearing them, the count below could include earlier
    // ones.
    win::clearRecordedMessageBoxes();
    const std::string missing = drawing.folder.path() + "/no such folder/plan.dxf";
    EXPECT_EQ(kv_output_dxf_file(drawing.context, missing.c_str()), 1);
  }
  const auto boxes = win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.starts_with("NOFILE")) << boxes[0].text;
  EXPECT_EQ(kv_output_dxf_file(nullptr, target.c_str()), 1);
  EXPECT_EQ(kv_output_dxf_file(drawing.context, nullptr), 1);
  // A context that shows no drawing has nothing to write.
  scrn_glb* empty = kv_create_scrn_glb();
  // The refusal must come from each version's writer, so all three are tried with the empty
  // context.
  for (int32_t word : {0, 13, 14}) {
    empty->dxf_version = word;
    EXPECT_EQ(kv_output_dxf_file(empty, target.c_str()), 1) << word;
  }
  kv_purge_scrn_glb(empty);
  // After all the refused calls the old file is unchanged and nothing lies beside it.
  EXPECT_EQ(bytes(), old_bytes);
  EXPECT_EQ(names(), std::vector<std::string>{"plan.dxf"});
}

// A host writes the R13 sections into a file of its own opening; the file
// is in place once closed.
TEST(DxfSectionsForHosts, WrittenBetweenOpenAndClose) {
  const dxftest::Drawing drawing;
  const std::string path = drawing.folder.path() + "/host.dxf";
  FILE* file = kv_dxf_open(path.c_str(), 1);
  ASSERT_NE(file, nullptr);
  // While the file is open nothing exists under its final name; closing it puts it there.
  EXPECT_FALSE(std::filesystem::exists(path));
  using Section = int32_t (*)(FILE*, scrn_glb*);
  // The order here is the order in the file, since each call appends its section to the same
  // stream.
  for (Section section : {kv_write_dxf_header_section, kv_write_dxf_tables_section,
                          kv_write_dxf_blocks_section, kv_write_dxf_entities_section}) {
    EXPECT_EQ(section(file, drawing.context), 0);
    // The refused calls sit between the real ones, so a section started by one of them would
    // appear in the list compared below.
    EXPECT_EQ(section(nullptr, drawing.context), 1);
    EXPECT_EQ(section(file, nullptr), 1);
  }
  // The section writers do not end the file; the host writes the end marker itself before closing.
  kv_dxfo_end_of_file(file);
  ASSERT_EQ(kv_dxf_close(file), 0);
  std::ifstream in(path, std::ios::binary);
  const Lines all = dxftest::lines(std::string(std::istreambuf_iterator<char>(in), {}));
  Lines sections;
  // A section's start takes four lines: code 0, SECTION, code 2 and the name. The name is
  // therefore three lines after the first code.
  for (size_t i = 0; i + 3 < all.size(); i += 2)
    if (all[i + 1] == "SECTION") sections.push_back(all[i + 3]);
  EXPECT_EQ(sections, (Lines{"HEADER", "TABLES", "BLOCKS", "ENTITIES"}));
  EXPECT_EQ(all.back(), "EOF");
}

}  // namespace
