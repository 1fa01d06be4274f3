// A main window's product-mapping window that records being opened and told of each change
// of the active item; IsOpen answers whether it was opened (or the test opened it).
#pragma once

#include "app/document/document/seams/item_editing_ui.h"

namespace vantrel::testing {

class RecordingMappingWindow final : public MappingWindow {
 public:
  bool IsOpen() const override { return open; }
  void Open(CScriptDoc&) override {
    open = true;
    ++openings;
  }
  void FollowActiveItem() override { ++follows; }

  bool open = false;
  int openings = 0;
  int follows = 0;
};

} // namespace vantrel::testing
