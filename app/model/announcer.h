#pragma once
// Telling whoever listens that something changed. A listener listens for as long as it
// holds the subscription it was given, so an object that keeps its subscription as a
// member stops listening the moment it goes, and a subscription may outlive its
// announcer (program-wide ones go at exit in no fixed order).

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vorn {

// Ends its listening when it goes or is assigned another; moved, the listening goes
// with it.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
  ~Subscription() { end(); }
  Subscription(Subscription&& other) noexcept : end_(std::exchange(other.end_, {})) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      end();
      end_ = std::exchange(other.end_, {});
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

 private:
  void end() {
    if (end_) std::exchange(end_, {})();
  }
  std::function<void()> end_;
};

template <typename... Args>
class Announcer {
 public:
  using Listener = std::function<void(Args...)>;

  Announcer() = default;
  Announcer(const Announcer&) = delete;
  Announcer& operator=(const Announcer&) = delete;

  [[nodiscard]] Subscription Subscribe(Listener listener) {
    const std::uint64_t id = ++state_->lastId;
    state_->listeners.push_back({id, std::make_shared<const Listener>(std::move(listener))});
    return Subscription([weak = std::weak_ptr<State>(state_), id] {
      if (const std::shared_ptr<State> state = weak.lock())
        std::erase_if(state->listeners, [id](const Entry& entry) { return entry.id == id; });
    });
  }

  // Every listener hears of it, in the order they subscribed. One that subscribes
  // while a change is announced hears from the next change on; one whose subscription
  // ends while a change is announced hears no more of it.
  void Announce(Args... args) const {
    const std::vector<Entry> listening = state_->listeners;
    for (const Entry& entry : listening)
      if (std::ranges::any_of(state_->listeners,
                              [&](const Entry& now) { return now.id == entry.id; }))
        (*entry.listener)(args...);
  }

 private:
  struct Entry {
    std::uint64_t id;
    // Shared, so that a listener that ends its own subscription runs to its end.
    std::shared_ptr<const Listener> listener;
  };
  struct State {
    std::vector<Entry> listeners;
    std::uint64_t lastId = 0;
  };
  // Shared with the subscriptions' ends, which find nothing to end once it is gone.
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace vorn
