// A small sketch window for tests: its own settings folder, a recording frame and a panel of
// one page.

#include "app/sketch/tests/sketch_fixture.h"

#include "app/model/area_code_table.h"
#include "app/model/fixed_area_types.h"
#include "display/kvtransform.h"
#include "platform/ui/window_api.h"

namespace vorn {

// Builds a working sketch panel around one page, takes it apart again and feeds it input. SetUp
// fills the program state first, then makes the panel, then the sketch and page, which need the
// panel's window handle, and last gives the finished instance to the command set. The state and
// the instance hold plain pointers to objects the fixture owns, so TearDown clears them as those
// objects go. Messages sent here bypass Qt's events: the cursor is written into the panel's input
// and the record goes straight to the commands.
void SketchFixture::SetUp() {
  SettingsFolder::SetUp();
  registry = std::make_unique<TVornwinRegistry>();
  state.VornwinRegistry = registry.get();
  environment = std::make_unique<TEnvironment>();
  state.EnvironmentObject = environment.get();
  CreateFixedAreaTypes(programTable);
  state.DDAList = &programTable;
  frame.paletteDefinition = FreeFormDefinition(state);  // as the frame starts
  panel = std::make_unique<TSketchPanel>(nullptr, state);
  panel->resize(200, 100);
  sketch = std::make_unique<TSketchFile>(state);
  page = new TSketchPage(sketch.get(), panel->hwnd(), nullptr);
  sketch->Append(page);
  sketch->CurrentPage = page;
  CurrentPageScope::MakeCurrent(page);
  panel->Instance.Block = std::make_unique<InstanceBlock>();
  panel->Instance.Block->SketchFile = sketch.get();
  GetClientRect(panel->hwnd(), &panel->Instance.Block->ClientRect);  // what a repaint whitens
  commands().SetData(&panel->Instance);
}

void SketchFixture::TearDown() {
  // The panel outlives the sketch by a few steps, so its pointer is cleared before the sketch is
  // freed.
  panel->Instance.Block->SketchFile = nullptr;
  sketch.reset();
  CurrentPageScope::MakeCurrent(nullptr);
  panel.reset();
  state.DDAList = nullptr;
  state.EnvironmentObject = nullptr;
  state.VornwinRegistry = nullptr;
  registry.reset();
  SettingsFolder::TearDown();
}

std::int16_t SketchFixture::send(UINT code, const pnt_2d& at, DWORD wParam, DWORD lParam) {
  SketchCursor cursor{};
  cursor.World = cursor.WorldRaw = cursor.WorldSnapped = at;
  panel->Input.CurrentCursor = cursor;
  panel->Input.KeyboardMoved = panel->Input.SyntheticMovePending = false;
  SketchMessage record{};
  record.message = code;
  record.wParam = wParam;
  record.lParam = lParam;
  return commands().ProcessMessage(record, cursor);
}

void SketchFixture::useDefaultTable() {
  table.LoadDefaults();
  CreateFixedAreaTypes(table);
  state.DDAList = &table;
}

pnt_2d SketchFixture::worldOf(int x, int y) const {
  pnt_2d world{};
  kv_get_world_pnt(page->ScreenContext, x, y, &world.x, &world.y);
  return world;
}

void SketchFixture::paintPattern() {
  HDC dc = GetDC(panel->hwnd());
  for (int x = 0; x < 200; x += 7) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(x, 255 - x, 90));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x, 0, nullptr);
    LineTo(dc, 199 - x, 99);
    // Putting the old pen back returns the new one, which is then no longer in use by the context
    // and can be deleted.
    DeleteObject(SelectObject(dc, old));
  }
  ReleaseDC(panel->hwnd(), dc);
}

TDrawableArea* SketchFixture::addArea(const std::string& name, const std::string& code) {
  page->AreaList.AddArea(name, code, 1, "", nullptr, 1);
  return page->AreaList.CurrentArea;
}

}  // namespace vorn
