// What registering the module writes under the classes root, and what unregistering
// takes away again; and when the module may be unloaded.

#include <filesystem>

#include "handheld/server/tests/server_fixture.h"

namespace pvfiles::testing {
namespace {

// Both class keys are given relative to the classes root, so the tests can append subkeys such as
// "\\InprocServer32" to them.
constexpr const char* kFileConvertKey = "CLSID\\{15C9C707-549D-4A1A-93D8-7F9403733827}";
constexpr const char* kObjConvKey = "CLSID\\{B643A35D-5B72-4679-8441-032085B4F21D}";
constexpr const char* kTypeLib = "{335B78F6-2FCC-41F8-B59E-032CE31326B3}";

struct KeyValue {
  std::string key;
  std::string name;
  std::string value;
};

// Lists each value a registered module must have, as key, value name and text; an empty name is
// the key's default value. The module path is made canonical because it is compared as plain text,
// and canonical() throws if the built module does not exist. Only the file converter's
// InprocServer32 carries a ThreadingModel.
std::vector<KeyValue> ExpectedKeys() {
  const std::string module = std::filesystem::canonical(PVFILES_MODULE).string();
  const std::string fc = kFileConvertKey;
  const std::string oc = kObjConvKey;
  return {
      {"PVFiles.PVNFileConvert.1", "", "PVNFileConvert Class"},
      {"PVFiles.PVNFileConvert.1\\CLSID", "", "{15C9C707-549D-4A1A-93D8-7F9403733827}"},
      {"PVFiles.PVNFileConvert", "", "PVNFileConvert Class"},
      {"PVFiles.PVNFileConvert\\CLSID", "", "{15C9C707-549D-4A1A-93D8-7F9403733827}"},
      {"PVFiles.PVNFileConvert\\CurVer", "", "PVFiles.PVNFileConvert.1"},
      {fc, "", "PVNFileConvert Class"},
      {fc + "\\ProgID", "", "PVFiles.PVNFileConvert.1"},
      {fc + "\\VersionIndependentProgID", "", "PVFiles.PVNFileConvert"},
      {fc + "\\InprocServer32", "", module},
      {fc + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {fc + "\\TypeLib", "", kTypeLib},
      {"PVFiles.PVNObjConv.1", "", "PVNObjConv Class"},
      {"PVFiles.PVNObjConv.1\\CLSID", "", "{B643A35D-5B72-4679-8441-032085B4F21D}"},
      {"PVFiles.PVNObjConv", "", "PVNObjConv Class"},
      {"PVFiles.PVNObjConv\\CLSID", "", "{B643A35D-5B72-4679-8441-032085B4F21D}"},
      {"PVFiles.PVNObjConv\\CurVer", "", "PVFiles.PVNObjConv.1"},
      {oc, "", "PVNObjConv Class"},
      {oc + "\\ProgID", "", "PVFiles.PVNObjConv.1"},
      {oc + "\\VersionIndependentProgID", "", "PVFiles.PVNObjConv"},
      {oc + "\\InprocServer32", "", module},
      {oc + "\\TypeLib", "", kTypeLib},
      {std::string("TypeLib\\") + kTypeLib + "\\1.0", "", "PVFiles 1.0 Type Library"},
  };
}

using Registration = ServerTest;

// The suite's setup has already registered the module once, so the first run of the tool here is a
// second registration over existing keys. That is what lets the test tell replacing a class key
// from merely adding to it.
TEST_F(Registration, WritesTheKeysReplacesClassKeysWholeAndRemovesThem) {
  // Plants one stray subkey inside the module's own class key, which must vanish, and one
  // unrelated class, which must survive both runs of the tool.
  settings::RegistryStore(settings::Hive::ClassesRoot).update([](settings::RegistryTree& tree) {
    tree.setValue(std::string(kFileConvertKey) + "\\Stray", "", "left from before");
    tree.setValue("CLSID\\{00000000-1111-2222-3333-444444444444}", "", "another class");
  });
  ASSERT_EQ(RunTool("\"" PVFILES_MODULE "\""), 0);
  // Classes() returns a snapshot by value, so it has to be taken again after the tool has changed
  // the store.
  auto classes = Classes();
  for (const KeyValue& expected : ExpectedKeys()) {
    SCOPED_TRACE(expected.key + " " + expected.name);
    const auto* value = classes.value(expected.key, expected.name);
    // The value may be missing or hold another type; stopping here keeps the std::get below from
    // reading a null pointer or throwing.
    ASSERT_TRUE(value && std::holds_alternative<std::string>(*value));
    EXPECT_EQ(std::get<std::string>(*value), expected.value);
  }
  EXPECT_FALSE(classes.keyExists(std::string(kFileConvertKey) + "\\Stray"));
  // The default value is the sole entry, which proves that this class gets no ThreadingModel.
  EXPECT_EQ(classes.valueNames(std::string(kObjConvKey) + "\\InprocServer32"),
            std::vector<std::string>{""});
  // The four are ProgID, VersionIndependentProgID, InprocServer32 and TypeLib; a surviving Stray
  // would make five.
  EXPECT_EQ(classes.subKeyNames(kFileConvertKey).size(), 4u);

  ASSERT_EQ(RunTool("/u \"" PVFILES_MODULE "\""), 0);
  classes = Classes();
  for (const char* gone : {kFileConvertKey, kObjConvKey, "PVFiles.PVNFileConvert.1",
                           "PVFiles.PVNFileConvert", "PVFiles.PVNObjConv.1", "PVFiles.PVNObjConv",
                           "TypeLib\\{335B78F6-2FCC-41F8-B59E-032CE31326B3}"})
    EXPECT_FALSE(classes.keyExists(gone)) << gone;
  EXPECT_TRUE(classes.keyExists("CLSID\\{00000000-1111-2222-3333-444444444444}"));
  void* object = nullptr;
  // With the class key gone, creation by identifier must fail as not registered, even though the
  // module file still exists.
  EXPECT_EQ(CoCreateInstance(CLSID_PVNFileConvert, nullptr, CLSCTX_INPROC_SERVER,
                             IID_IPVNFileConvert, &object),
            REGDB_E_CLASSNOTREG);

  // Registration is done once for the whole suite, so it is put back here for tests that run
  // afterwards and create objects.
  ASSERT_EQ(RunTool("\"" PVFILES_MODULE "\""), 0);
}

// Follows the module's answer through overlapping lifetimes: it may unload only when the last
// object of either class is gone, whichever was created first.
TEST_F(Registration, ModuleMayUnloadOnlyWithoutLivingObjects) {
  IPVNFileConvert* convert = NewFileConvert();
  ASSERT_NE(convert, nullptr);
  EXPECT_EQ(CanUnloadNow(), S_FALSE);
  IPVNObjConv* conv = NewObjConv();
  ASSERT_NE(conv, nullptr);
  convert->Release();
  EXPECT_EQ(CanUnloadNow(), S_FALSE);
  // An extra reference taken and dropped leaves the count at one, so the object still lives and
  // must still hold the module.
  conv->AddRef();
  conv->Release();
  EXPECT_EQ(CanUnloadNow(), S_FALSE);
  conv->Release();
  EXPECT_EQ(CanUnloadNow(), S_OK);

  void* object = nullptr;
  // An interface identifier the class does not offer, so creation reaches the class and then fails
  // at the interface query.
  const IID other = {0x1, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(CoCreateInstance(CLSID_PVNObjConv, nullptr, CLSCTX_INPROC_SERVER, other, &object),
            E_NOINTERFACE);
  // An object made on the way to the failed query must not stay counted, or the module could never
  // unload.
  EXPECT_EQ(CanUnloadNow(), S_OK);
}

}  // namespace
}  // namespace pvfiles::testing
