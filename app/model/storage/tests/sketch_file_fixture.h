/*
 * Gives each test a sketch window and helpers to fill its sketch, save it and read bytes back.
 * SetUp readies the folder and instance, square, addText or buildSketch add content, and save
 * writes it under the folder. A successful load gives the instance another sketch while the
 * inherited `sketch` still points at the old one, so tests set it from held() before going on.
 */
#pragma once
// A sketch window's instance with a fresh header over the page fixture, and a
// folder of its own for each test's files.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/model/entity_lists.h"
#include "app/model/list_walk.h"
#include "app/model/sketch_container.h"
#include "app/model/tests/fixed_clock.h"
#include "app/model/tests/page_fixture.h"
#include "platform/win/message_box.h"

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
  return vstream::loadFile(path);
}

inline void writeBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  // The temporary stream closes when this statement ends, so the bytes are out before a load opens
  // the path; an existing file is truncated first.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class SketchFileTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    FixStampClock();
    // The process id keeps test processes running side by side out of each other's files.
    folder = std::filesystem::path(::testing::TempDir()) /
             ("sketch" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    instance().Window = widget->hwnd();
    instance().Block->Header = std::make_unique<vorn::TVersionInfo>();
    win::clearRecordedMessageBoxes();
  }
  void TearDown() override {
    // A test may have taken rights away from the folder, which would make remove_all fail.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(folder);
    sketch = instance().Block->SketchFile;  // the fixture frees the sketch the window holds now
    PageTest::TearDown();
  }

  vorn::WindowInstance& instance() { return window.instance; }
  vorn::TSketchFile* held() { return instance().Block->SketchFile; }

  vorn::TStListNode* addText(vorn::TSketchPage* onPage, const std::string& content,
                             bool dimension = false) {
    vorn::TWindowsText* text =
        dimension ? new vorn::TWindowsDimension() : new vorn::TDrawableWindowsText();
    text->SetText(content);
    text->SetPosition({10, 20});
    return onPage->TextList.Append(text);
  }

  // The node's Data must be a TWindowsText; a null node gives "(none)", so a lost label can be
  // compared like any text.
  static std::string textOf(const vorn::TStListNode* node) {
    return node ? static_cast<const vorn::TWindowsText*>(node->Data)->Text : std::string("(none)");
  }

  vorn::TDrawableArea* square(double x, double y, const std::string& code = "GLA1") {
    return drawArea({{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}}, true, {}, code);
  }

  // Two pages: the second holds labelled areas, one subtracting another, a fill, a
  // vertex label, a text and an icon insert.
  void buildSketch() {
    // The golden stream test compares the bytes this content gives, so a changed value or order
    // breaks it. The second page ends with four texts and five entities: three outlines, the
    // fill's insert and the icon.
    addText(page, "first page");
    square(0, 0);
    vorn::TSketchPage* second = addPage();
    // The squares and the icon go to the current page, so this comes before them.
    vorn::CurrentPageScope::MakeCurrent(second);
    addText(second, "Kitchen");
    vorn::TDrawableArea* house = square(0, 0);
    vorn::TDrawableArea* garage = square(20, 0, "GAR");
    vorn::TDrawableArea* porch = square(40, 0);
    porch->SubtractFromPtr = garage;
    porch->SubtractFrom = "Garage";
    garage->NameLabel = addText(second, "Garage");
    garage->SizeLabel = addText(second, "100 sf");
    house->SetFill(9001, 1, 8);  // a coarse hatch: a few lines keep the file small
    entity* vertex = static_cast<entity*>(vertices(garage)->head->data);
    vorn::SetVertexLabelNode(vertex, addText(second, "10'", true));
    entity* icon = kv_create_default_entity(vorn::CurrentDataArea());
    auto* geometry = kv_create_insert_ent();
    std::strcpy(geometry->name, "CHAIR");
    geometry->insertpnt = {5, 5, 0};
    kv_set_entity_geometry(icon, ENTITY_INSERT, geometry);
    kv_update_entity_list(vorn::CurrentDataArea(), 0, icon);
    sketch->CurrentPage = page;
    vorn::CurrentPageScope::MakeCurrent(page);
  }

  // Returns the path even when the save failed; a failure shows only in the recorded message
  // boxes.
  std::filesystem::path save(const std::string& name = "plan.vn2") {
    const std::filesystem::path path = folder / name;
    vorn::Save40File(instance(), path.string());
    return path;
  }

  std::filesystem::path folder;
};
