#pragma once
// Test support only: recorders that answer for the windows the flow tells
// what to show (the battle hub and the replay bar), each open or not as a
// case sets it. The steps found at the start are given back at the end.

#include <vector>

#include "game/flow/FlowScreens.h"

namespace game::testing {

struct FlowScreensRecorder {
  FlowScreensRecorder() {
    FlowScreens::Steps& steps = FlowScreens::steps;
    steps = {};
    steps.hub = [this](const std::vector<FlowScreens::HubOrder>& orders, bool openOnly) {
      if (!(hubOpen || (hubExists && !openOnly))) return false;
      hubOrders.insert(hubOrders.end(), orders.begin(), orders.end());
      return true;
    };
    steps.hubState = [this] {
      FlowScreens::HubState state;
      state.exists = hubExists || hubOpen;
      state.open = hubOpen;
      return state;
    };
    steps.replayBar = [this](const std::vector<FlowScreens::ReplayOrder>& orders) {
      if (!replayBarOpen) return false;
      replayOrders.insert(replayOrders.end(), orders.begin(), orders.end());
      return true;
    };
    steps.replayBarState = [this] {
      FlowScreens::ReplayBarState state;
      state.exists = replayBarExists || replayBarOpen;
      state.open = replayBarOpen;
      state.stopReached = replayStopReached;
      return state;
    };
    steps.showReplayBar = [this] {
      replayBarOpen = true;
      ++replayBarsShown;
    };
  }
  ~FlowScreensRecorder() { FlowScreens::steps = given_; }
  // Closed again with nothing recorded, for the next case.
  void Clear() {
    hubOpen = hubExists = replayBarOpen = replayBarExists = replayStopReached = false;
    replayBarsShown = 0;
    hubOrders.clear();
    replayOrders.clear();
  }
  FlowScreensRecorder(const FlowScreensRecorder&) = delete;
  FlowScreensRecorder& operator=(const FlowScreensRecorder&) = delete;

  // The orders of that call, in the order they came.
  template <class Order, class Call>
  static std::vector<Order> Of(const std::vector<Order>& orders, Call call) {
    std::vector<Order> out;
    for (const Order& order : orders) {
      if (order.call == call) out.push_back(order);
    }
    return out;
  }
  std::vector<FlowScreens::HubOrder> HubOf(FlowScreens::HubCall call) const { return Of(hubOrders, call); }
  std::vector<FlowScreens::ReplayOrder> ReplayOf(FlowScreens::ReplayCall call) const { return Of(replayOrders, call); }

  bool hubOpen = false;
  // A hub made but closed takes only the orders for any hub.
  bool hubExists = false;
  bool replayBarOpen = false;
  // A bar made but closed; a bar that has reached its stop percentage.
  bool replayBarExists = false;
  bool replayStopReached = false;
  int replayBarsShown = 0;
  std::vector<FlowScreens::HubOrder> hubOrders;
  std::vector<FlowScreens::ReplayOrder> replayOrders;

 private:
  FlowScreens::Steps given_ = FlowScreens::steps;
};

}  // namespace game::testing
