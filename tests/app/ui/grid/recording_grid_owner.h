// A grid owner that keeps every notification it gets and answers sent ones with a fixed value.
#pragma once

#include <vector>

#include "app/ui/grid/grid_notifications.h"

namespace vantrel::ui {

class RecordingGridOwner : public GridOwner {
 public:
  explicit RecordingGridOwner(int answer = 0) : answer_(answer) {}
  int OnGridNotification(const GridNotification& notification) override {
    received.push_back(notification);
    return answer_;
  }
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const auto& n : received) ids.push_back(n.id);
    return ids;
  }
  std::vector<GridNotification> received;

 private:
  int answer_;
};

} // namespace vantrel::ui
