// The renderer frame's layer tests, found from one look-up of the entity's layer, against
// the look-ups by name that every other caller makes.

#include "display/kvattrib.h"
#include "display/render/renderer_frame.h"
#include "display/tests/display_fixture.h"

#include "database/kvtable.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>

namespace {

// What the frame makes of the entity's layer.
struct LayerOutcome {
  // Whether the entity is drawn, then the context fields both paths may change; comparing them
  // whole catches a difference in any one.
  bool drawn;
  int32_t temp_color, layer_slot, block_layer, block_layer_set;
  bool operator==(const LayerOutcome&) const = default;
};

class RendererFrameTest : public DisplayTest {
 protected:
  // With layer_test_only false, drawnNow runs the visibility and space tests as well, while byName
  // tests the layer alone, so the two agree only for records that pass those.
  static constexpr kvview::FrameRules kRules{0, 0, false, true, false, false};

  void SetUp() override {
    DisplayTest::SetUp();
    // The test points the slots at layers on its own stack, which are gone by TearDown, so the
    // fixture's pointers are kept here and put back before the base class tears down.
    std::copy(std::begin(context_->layer_slot), std::end(context_->layer_slot), kept_.begin());
    kept_count_ = context_->layer_count;
  }

  void TearDown() override {
    std::copy(kept_.begin(), kept_.end(), context_->layer_slot);
    context_->layer_count = kept_count_;
    DisplayTest::TearDown();
  }

  // Called before each path, so both start alike: what byName leaves in the context, such as a
  // temp_color of 9007, can't reach byFrame.
  void setBlockState(const std::array<int32_t, 5>& state) {
    context_->blk_active = state[0];
    context_->blk_nested = state[1];
    context_->block_layer_set = state[2];
    context_->block_layer = state[3];
    context_->current_layer_slot = state[4];
    context_->temp_color = 256;
  }

  LayerOutcome now(bool drawn) const {
    return {drawn, context_->temp_color, context_->current_layer_slot, context_->block_layer,
            context_->block_layer_set};
  }

  // The Part's routines one after the other, each looking the name up.
  LayerOutcome byName(entity& record) {
    const bool drawn = kv_layer_thawed(context_, &record) == 1;
    const layer_tbl* layer = kv_get_layer(context_, 0, record.layer);
    // No layer may carry the record's name; the colour then stays at 256.
    if (layer && kv_layer_locked(layer) == 1) context_->temp_color = 9007;
    kv_set_current_layer(context_, record.layer);
    return now(drawn);
  }

  LayerOutcome byFrame(entity& record) {
    const int32_t slot = kvview::layerSlotOf(context_, &record);
    const bool drawn = kvview::drawnNow(context_, &record, kRules, slot);
    const kvview::RendererFrame frame(context_, &record, kRules, slot);
    // The result is read from the context before the frame's destructor puts the fields back, so
    // it holds what a renderer would see inside the frame.
    return now(drawn);
  }

  std::array<layer_tbl*, KV_LAYER_SLOTS> kept_{};
  int32_t kept_count_ = 0;
};

// A name of 32 characters fills the field and leaves no terminating zero; a shorter one is padded
// with zeros.
void putName(char (&field)[32], const std::string& name) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, name.data(), std::min(name.size(), sizeof field));
}

// Seeded layer tables with repeated names, names that begin alike, layers off, frozen and
// locked, names that end at and fill their field, inside and outside blocks.
TEST_F(RendererFrameTest, OneLookUpOfTheLayerDecidesAsTheLookUpsByName) {
  const std::string filling(32, 'F');
  // "X" must stay last: layers draw their names from the first seven, so a record on "X" finds no
  // layer.
  const std::array<std::string, 8> names{
      "0", "WALLS", "DOORS", "DOOR", "WALLS2", std::string(31, 'L'), filling, "X"};
  constexpr std::array<int32_t, 6> kFlags{
      0, KV_LAYER_OFF, KV_LAYER_FROZEN, KV_LAYER_LOCKED, KV_LAYER_OFF | KV_LAYER_LOCKED, 0};
  std::array<layer_tbl, 7> layers{};
  // The fixed seed gives the same rounds on each run, so a reported round can be repeated.
  std::mt19937 random(140);
  auto pick = [&](int n) { return int32_t(random() % unsigned(n)); };
  int differing = 0;
  for (int round = 0; round < 2000; ++round) {
    std::fill(std::begin(context_->layer_slot), std::end(context_->layer_slot), nullptr);
    for (std::size_t i = 0; i < layers.size(); ++i) {
      putName(layers[i].name, names[std::size_t(pick(int(names.size()) - 1))]);
      layers[i].flags = kFlags[std::size_t(pick(int(kFlags.size())))];
      // About one slot in five stays null, leaving gaps between the layers.
      if (pick(5) > 0) context_->layer_slot[i] = &layers[i];
    }
    // The count runs from 0 to 8 against seven layers, so it may cut off filled slots or reach
    // past them.
    context_->layer_count = pick(int(layers.size()) + 2);
    entity record{};
    putName(record.layer, names[std::size_t(pick(int(names.size())))]);
    // A braced list is evaluated left to right, which keeps the random sequence fixed.
    const std::array<int32_t, 5> block{pick(2), pick(2), pick(2), pick(7), pick(7)};
    setBlockState(block);
    const LayerOutcome expected = byName(record);
    setBlockState(block);
    const LayerOutcome found = byFrame(record);
    if (!(found == expected)) ++differing;
    EXPECT_EQ(found, expected) << "round " << round << " layer " << record.layer;
    // Stops at the sixth mismatch, so a broken look-up doesn't flood the output.
    if (differing > 5) break;
  }
}

}  // namespace
