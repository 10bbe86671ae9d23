// A sketch window's instance: a missing file, an old header, a header before a cut body, a
// saved sketch and a DXF name, and a paint without a change.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/model/program_state.h"
#include "app/model/raw_deflate.h"
#include "app/model/sketch_container.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/tests/sketch_window_fixture.h"
#include "app/model/window_instance.h"
#include "platform/stream/filer.h"
#include "platform/ui/window_api.h"

namespace {

// A sketch window's instance on the sketch window.
class InstanceTest : public SketchWindowTest {
 protected:
  void SetUp() override {
    SketchWindowTest::SetUp();
    folder = std::filesystem::path(::testing::TempDir()) /
             ("instance_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    vorn::DestroyInstance(instance);
    std::filesystem::remove_all(folder);
    SketchWindowTest::TearDown();
  }

  // Binds the window to a new sketch, or to the named file, as a sketch panel does.
  bool open(const std::string* name) {
    vorn::DestroyInstance(instance);
    const bool header = vorn::InitializeInstance(instance, name);
    instance.Window = widget->hwnd();
    vorn::InitializeWindow(instance, nullptr);
    return header;
  }

  std::size_t pageCount() { return instance.Block->SketchFile->Pages().size(); }

  std::filesystem::path folder;
  vorn::WindowInstance instance{state};
};

TEST_F(InstanceTest, AMissingFileGivesOneEmptyPage) {
  const std::string name = (folder / "missing.vn2").string();
  EXPECT_TRUE(open(&name));
  EXPECT_EQ(instance.Block->InstanceFileName, name);
  EXPECT_EQ(instance.Block->Header->Version, vorn::TVersionInfo().Version);
  ASSERT_EQ(pageCount(), 1u);
  EXPECT_TRUE(instance.Block->SketchFile->CurrentPage->IsEmpty());
  EXPECT_EQ(instance.Block->WholeClientArea, 1);
  EXPECT_EQ(instance.Block->ClientRect.right, 400);
  EXPECT_TRUE(vorn::DestroyInstance(instance));
  EXPECT_FALSE(vorn::DestroyInstance(instance));
}

TEST_F(InstanceTest, AnOldHeaderVersionIsRefusedAndTheDefaultsStay) {
  vorn::TVersionInfo old;
  old.Version = 63;
  vstream::MemoryStream stream;
  vstream::Writer writer(stream);
  old.WriteHeader(writer);
  const std::filesystem::path path = folder / "old.vn2";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(stream.bytes().data()),
             std::streamsize(stream.bytes().size()));
  const std::string name = path.string();
  vorn::WindowInstance probe{state};
  EXPECT_FALSE(vorn::InitializeInstance(probe, &name));
  EXPECT_EQ(probe.Block->Header->Version, vorn::TVersionInfo().Version);
  vorn::DestroyInstance(probe);
}

// The header tells what kind of file it is, read from the file's start alone: a file
// whose compressed body is cut short gives its header, and only the load refuses it.
TEST_F(InstanceTest, TheHeaderIsReadWithoutTheBodyAndTheLoadRefusesTheCutBody) {
  vorn::TVersionInfo written;
  written.FileType = 1;
  written.FileVersion = 22;
  vstream::MemoryStream content;
  vstream::Writer writer(content);
  written.WriteHeader(writer);
  std::mt19937 random(5);
  for (int i = 0; i < 100000; ++i) writer.writeUInt8(static_cast<std::uint8_t>(random()));
  const std::vector<std::uint8_t> compressed = vorn::DeflateRaw(content.bytes());
  const std::filesystem::path path = folder / "cut.vn2";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(compressed.data()),
             std::streamsize(compressed.size() / 2));
  const std::string name = path.string();

  EXPECT_TRUE(vorn::InitializeInstance(instance, &name));
  EXPECT_EQ(instance.Block->Header->FileVersion, 22);
  EXPECT_EQ(instance.Block->Header->Signature, "VRN4WIN");
  instance.Window = widget->hwnd();
  EXPECT_THROW(vorn::InitializeWindow(instance, nullptr), vorn::EInvalidFile);
}

TEST_F(InstanceTest, ASavedSketchLoadsButNotUnderADxfName) {
  open(nullptr);
  auto* second = new vorn::TSketchPage(instance.Block->SketchFile, widget->hwnd(), nullptr);
  instance.Block->SketchFile->Append(second);
  vorn::CurrentPageScope::MakeCurrent(instance.Block->SketchFile->CurrentPage);
  for (const char* name : {"plan.vn2", "plan.dxf"})
    vorn::Save40File(instance, (folder / name).string());

  const std::string sketch = (folder / "plan.vn2").string(), dxf = (folder / "plan.dxf").string();
  EXPECT_TRUE(open(&sketch));
  EXPECT_EQ(pageCount(), 2u);
  EXPECT_TRUE(open(&dxf));
  EXPECT_EQ(pageCount(), 1u);
}

TEST_F(InstanceTest, APaintWithoutAChangeDrawsNothing) {
  open(nullptr);
  HDC dc = GetDC(widget->hwnd());
  EXPECT_TRUE(vorn::PaintWindowInstance(instance, dc));
  EXPECT_FALSE(vorn::PaintWindowInstance(instance, dc));
  vorn::Resize(instance, 300, 200);
  EXPECT_TRUE(vorn::PaintWindowInstance(instance, dc));
  ReleaseDC(widget->hwnd(), dc);

  // An instance on a rectangle keeps it whatever the window does.
  vorn::DestroyInstance(instance);
  vorn::InitializeInstance(instance, nullptr);
  instance.Window = widget->hwnd();
  const RECT given{10, 10, 210, 160};
  vorn::InitializeWindow(instance, &given);
  instance.Block->RepaintPending = 0;
  vorn::Resize(instance, 300, 200);
  EXPECT_EQ(instance.Block->RepaintPending, 0);
  EXPECT_EQ(instance.Block->ClientRect.right, 210);
}

}  // namespace
