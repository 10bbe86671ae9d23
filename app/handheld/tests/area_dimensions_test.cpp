/*
 * Draws small areas on a test page, runs CreateAreaDimensions or NormalizeAreaType on them, and
 * reads the outcome back from the outline's vertices. Labels hang on vertices, so the tests find
 * each side's label through the vertex where that side ends. The page, sketch, registry and code
 * table come from PageTest; the fixture here adds the environment object.
 */
#include "app/handheld/area_dimensions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/model/drawable_text.h"
#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/model/list_walk.h"
#include "app/model/sketch_file.h"
#include "app/model/tests/page_fixture.h"

namespace {

using vorn::TWindowsDimension;

class AreaDimensionsTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // The state only borrows this member, so TearDown clears the pointer again before the base
    // class takes the page down.
    state.EnvironmentObject = &environment;
  }
  void TearDown() override {
    state.EnvironmentObject = nullptr;
    PageTest::TearDown();
  }

  // Vertices come in list order, so index i is the i-th point handed to drawArea.
  std::vector<entity*> outline(const vorn::TDrawableArea* area) {
    std::vector<entity*> result;
    for (list_item* item : vorn::ListItems(vertices(area)))
      result.push_back(static_cast<entity*>(item->data));
    return result;
  }
  // Null for a vertex without a label, which lets a test assert on it before reading the label.
  static TWindowsDimension* labelOf(const entity* vertex) {
    vorn::TStListNode* node = vorn::VertexLabelNode(vertex);
    return node ? static_cast<TWindowsDimension*>(node->Data) : nullptr;
  }

  vorn::TEnvironment environment;
};

// Three points drawn open have two sides, yet three labels are expected: the gap from (12,5) back
// to (0,0) counts as a side and its label goes on vertex 0.
TEST_F(AreaDimensionsTest, AnOpenOutlineGetsALabelPerSideTheLastOnTheFirstVertex) {
  vorn::TDrawableArea* area = drawArea({{0, 0}, {12, 0}, {12, 5}}, false);
  const std::size_t before = vorn::CountDimensions(sketch->CurrentPage->TextList);
  vorn::CreateAreaDimensions(*area, state);
  std::vector<entity*> vertex = outline(area);
  EXPECT_EQ(vorn::CountDimensions(sketch->CurrentPage->TextList), before + 3);
  // A label's Owner is the list item that holds the vertex, not the vertex itself, so the items
  // are gathered next to the entities.
  std::vector<list_item*> items;
  for (list_item* item : vorn::ListItems(vertices(area))) items.push_back(item);
  for (std::size_t i = 0; i < 3; ++i) {
    TWindowsDimension* label = labelOf(vertex[i]);
    ASSERT_NE(label, nullptr) << i;
    EXPECT_EQ(label->Owner, items[i]) << i;
    EXPECT_EQ(label->Justification, vorn::jtTopLeft);
  }
  // Each label sits beside the middle of the side that ends at its vertex.
  EXPECT_NEAR(labelOf(vertex[1])->TextPosition.x, 6, 3);
  EXPECT_NEAR(labelOf(vertex[2])->TextPosition.y, 2.5, 3);
  // The closing side runs from (12,5) to (0,0), so its middle is (6, 2.5); the tolerance leaves
  // room for the label standing off the line.
  EXPECT_NEAR(labelOf(vertex[0])->TextPosition.x, 6, 4);
  EXPECT_NEAR(labelOf(vertex[0])->TextPosition.y, 2.5, 4);
  EXPECT_EQ(labelOf(vertex[1])->Text, "12.0'");
}

TEST_F(AreaDimensionsTest, AutoRotateTurnsLabelsThatWouldReadUpsideDown) {
  struct Case {
    bool autoRotate;
    std::vector<double> angles;  // of the labels on vertices 1, 2, 3, 0
  };
  // Sides run north, west, south, then east back to the start.
  for (const Case& c : {Case{true, {90, 0, 90, 0}}, Case{false, {0, 0, 0, 0}}}) {
    // Set before the labels are made, and each pass draws a new area, so no label from the other
    // setting is measured.
    registry->SetBoolean(vorn::setting::cad::AutoRotate, c.autoRotate);
    vorn::TDrawableArea* area = drawArea({{10, 0}, {10, 10}, {0, 10}, {0, 0}}, false);
    vorn::CreateAreaDimensions(*area, state);
    std::vector<entity*> vertex = outline(area);
    // Side i ends at vertex i + 1, where its label sits; side 3 wraps round to vertex 0.
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_NEAR(labelOf(vertex[(i + 1) % 4])->Rot_Ang, c.angles[i], 1e-9)
          << "side " << i << " auto-rotate " << c.autoRotate;
  }
}

// The match is on the whole code and its case: "gla" and "GLA2" come through unchanged.
TEST_F(AreaDimensionsTest, NormalizeMapsThePlainLivingCodesExactly) {
  struct Case {
    const char* code;
    const char* expected;
  };
  for (const Case& c :
       {Case{"GLA", "GLA1"}, Case{"GBA", "GBA1"}, Case{"gla", "gla"}, Case{"GLA2", "GLA2"}}) {
    vorn::TDrawableArea* area = drawArea({{0, 0}, {1, 0}, {1, 1}}, true);
    area->AreaType = c.code;
    vorn::NormalizeAreaType(*area);
    EXPECT_EQ(area->AreaType, c.expected);
  }
}

TEST_F(AreaDimensionsTest, ContinuousVerticesTakeTheDefinitionsWidthAndOthersNone) {
  // A width above zero is needed to tell the defined code from the unknown one, whose expected
  // width is 0; the last line of the test confirms it.
  vorn::FindAreaType(*table, "GLA1")->Width = 0.5;
  struct Case {
    const char* code;
    double continuousWidth;
  };
  for (const Case& c :
       {Case{"GLA", vorn::FindAreaType(*table, "GLA1")->GetWidth(sketch->Measurement)},
        Case{"NOSUCHCODE", 0}}) {
    vorn::TDrawableArea* area = drawArea({{0, 0}, {4, 0}, {4, 3}}, true);
    std::vector<entity*> vertex = outline(area);
    std::strcpy(vertex[0]->line_style, "DASHED");
    std::strcpy(vertex[1]->line_style, "CONTINUOUS");
    std::strcpy(vertex[2]->line_style, "CONTINUOUS");
    // Starting from 7 shows that the width is really written: a vertex left alone would fail the
    // check for 0 too.
    for (entity* v : vertex) static_cast<vertex_ent*>(v->geometry)->start_width = 7;
    area->AreaType = c.code;
    vorn::NormalizeAreaType(*area);
    EXPECT_STREQ(area->Outline->line_style, "DASHED");
    const std::vector<double> expected{0, c.continuousWidth, c.continuousWidth};
    for (std::size_t i = 0; i < 3; ++i) {
      auto* geometry = static_cast<vertex_ent*>(vertex[i]->geometry);
      EXPECT_DOUBLE_EQ(geometry->start_width, expected[i]) << c.code << " " << i;
      EXPECT_DOUBLE_EQ(geometry->end_width, expected[i]) << c.code << " " << i;
    }
  }
  EXPECT_GT(vorn::FindAreaType(*table, "GLA1")->GetWidth(sketch->Measurement), 0);
}

}  // namespace
