// Listeners hear of changes for as long as they hold their subscription: moved, ended,
// replaced, and coming and going while a change is announced.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/model/announcer.h"

namespace vorn {
namespace {

class AnnouncerTest : public ::testing::Test {
 protected:
  Subscription listen(std::vector<int>& into) {
    return announcer.Subscribe([&into](int change) { into.push_back(change); });
  }
  Announcer<int> announcer;
  std::vector<int> heard;
};

TEST_F(AnnouncerTest, ASubscriptionEndsWhenItsHolderGoesAndMovesWithIt) {
  std::optional<Subscription> held(listen(heard));
  Subscription moved = std::move(*held);
  held.reset();
  announcer.Announce(1);
  EXPECT_EQ(heard, std::vector<int>{1}) << "the moved-from subscription ended nothing";

  std::vector<int> other;
  Subscription replaced = listen(other);
  replaced = std::move(moved);
  announcer.Announce(2);
  EXPECT_EQ(heard, (std::vector<int>{1, 2})) << "the one moved in goes on";
  EXPECT_TRUE(other.empty()) << "the one it replaced stopped";

  { const Subscription ending = std::move(replaced); }
  announcer.Announce(3);
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

// A window that goes while a change is announced ends its subscription from inside a
// listener: a listener after it that is gone hears nothing, those still there do.
TEST_F(AnnouncerTest, ListenersMayComeAndGoWhileAChangeIsAnnounced) {
  std::vector<int> joined;
  std::optional<Subscription> goes;
  std::optional<Subscription> joins;
  std::optional<Subscription> first;
  first.emplace(announcer.Subscribe([&](int) {
    goes.reset();
    if (!joins) joins.emplace(listen(joined));
  }));
  goes.emplace(listen(heard));
  std::vector<int> last;
  const Subscription stays = listen(last);

  announcer.Announce(1);
  EXPECT_TRUE(heard.empty()) << "ended before its turn";
  EXPECT_TRUE(joined.empty()) << "joined during the announcement";
  EXPECT_EQ(last, std::vector<int>{1});

  announcer.Announce(2);
  EXPECT_EQ(joined, std::vector<int>{2});
  EXPECT_EQ(last, (std::vector<int>{1, 2}));

  // A listener that ends its own subscription runs to its end.
  bool ranToItsEnd = false;
  first.emplace(announcer.Subscribe([&](int) {
    first.reset();
    ranToItsEnd = true;
  }));
  announcer.Announce(3);
  EXPECT_TRUE(ranToItsEnd);
  EXPECT_FALSE(first.has_value());
}

// Program-wide announcers and the objects listening to them go at exit in no fixed order.
TEST(Announcer, ASubscriptionMayOutliveItsAnnouncer) {
  const auto token = std::make_shared<int>(0);
  Subscription outliving;
  {
    Announcer<> gone;
    outliving = gone.Subscribe([token] {});
    EXPECT_EQ(token.use_count(), 2);
  }
  EXPECT_EQ(token.use_count(), 1) << "the listener went with its announcer";
  // Ends nothing; touching the announcer gone would stop the address check here.
  outliving = Subscription();
}

}  // namespace
}  // namespace vorn
