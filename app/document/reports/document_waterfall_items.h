// The items of a document as the waterfall figures read them: calendar, current history in
// the units in force, end items below a group, children and the shares of the parent's
// history.
#pragma once

#include <vector>

#include "app/data/project_db/archive/zelt_waterfall.h"

namespace vantrel {

class CScriptDoc;

class DocumentWaterfallItems : public data::WaterfallItems {
 public:
  explicit DocumentWaterfallItems(CScriptDoc& doc) : doc_(doc) {}

  // The history is taken in the units in force, so the factor is 1.
  data::WaterfallItem Item(int index) const override;
  std::vector<int> EndItemsBelow(int index) const override;
  std::vector<int> Children(int index) const override;
  bool HasHistoryShare(int index, int period) const override;
  double GetHistoryShare(int index, int period) const override;

 private:
  CScriptDoc& doc_;
};

} // namespace vantrel
