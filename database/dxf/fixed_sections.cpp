// The sections of R13 and R14 files that take nothing from the drawing: the
// class of dictionary variables, and the dictionaries with the "STANDARD"
// multi-line style that readers of these versions expect.

#include "database/dxf/dxf_writers.h"

namespace kv::dxf {

// Declares the class behind the DICTIONARYVAR record that writeObjectsSection puts out, so the
// name in group 1 must stay the same as the one used there.
void writeClassesSection(FILE* file) {
  Writer out(file);
  out.text(0, "SECTION");
  out.text(2, "CLASSES");
  out.text(0, "CLASS");
  out.text(1, "DICTIONARYVAR");
  out.text(2, "AcDbDictionaryVar");
  out.text(3, "AutoCAD");
  // The 281 of 0 marks the class as one of objects, not of entities.
  out.integer(90, 0, 3);
  out.integer(280, 0, 3);
  out.integer(281, 0, 3);
  // Supplies the closing ENDSEC, which writeObjectsSection carries in its own text instead.
  kv_dxfo_end_section(file);
}

// The records refer to each other by fixed handles: root C lists D, E and 4C, E lists the style
// 1C, and 4C lists the variable 4D. Each 350 repeats the 5 of the record it points to, and each
// 330 names the dictionary that lists the record, so a changed handle must change in all these
// places. The highest, 4D, is 77, below the 129 from which keepFileHandle keeps a file's handles.
void writeObjectsSection(FILE* file) {
  Writer(file).verbatim({"  0", "SECTION",
                         "  2", "OBJECTS",
                         "  0", "DICTIONARY",
                         "  5", "C",
                         "100", "AcDbDictionary",
                         "  3", "ACAD_GROUP",
                         "350", "D",
                         "  3", "ACAD_MLINESTYLE",
                         "350", "E",
                         "  3", "ACDBVARIABLEDICTIONARY",
                         "350", "4C",
                         "  0", "DICTIONARY",
                         "  5", "D",
                         "102", "{ACAD_REACTORS",
                         "330", "C",
                         "102", "}",
                         "100", "AcDbDictionary",
                         "  0", "DICTIONARY",
                         "  5", "E",
                         "102", "{ACAD_REACTORS",
                         "330", "C",
                         "102", "}",
                         "100", "AcDbDictionary",
                         "  3", "STANDARD",
                         "350", "1C",
                         "  0", "DICTIONARY",
                         "  5", "4C",
                         "102", "{ACAD_REACTORS",
                         "330", "C",
                         "102", "}",
                         "100", "AcDbDictionary",
                         "  3", "DIMADEC",
                         "350", "4D",
                         "  0", "MLINESTYLE",
                         "  5", "1C",
                         "102", "{ACAD_REACTORS",
                         "330", "E",
                         "102", "}",
                         "100", "AcDbMlineStyle",
                         "  2", "STANDARD",
                         " 70", "     0",
                         "  3", " ",
                         " 62", "     0",
                         " 51", "90.0",
                         " 52", "90.0",
                         " 71", "     2",
                         " 49", "0.5",
                         " 62", "   256",
                         "  6", "BYLAYER",
                         " 49", "-0.5",
                         " 62", "   256",
                         "  6", "BYLAYER",
                         "  0", "DICTIONARYVAR",
                         "  5", "4D",
                         "102", "{ACAD_REACTORS",
                         "330", "4C",
                         "102", "}",
                         "100", "DictionaryVariables",
                         "280", "     0",
                         "  1", "0",
                         "  0", "ENDSEC"});
}

}  // namespace kv::dxf
