// The items of a document as the waterfall figures read them: calendar, current history in
// the units in force, end items below a group, children and the shares of the parent's
// history. One object serves one report: the top-level history totals the shares divide by
// are summed once per period and kept, and so is the last item read.
#pragma once

#include <map>
#include <optional>
#include <utility>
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
  // The total the item's share divides by: its parent's history, or for a top-level item
  // the kept top-level total of the period.
  double ShareTotal(int index, int period) const;
  data::WaterfallItem ReadItem(int index) const;

  CScriptDoc& doc_;
  mutable std::map<int, double> topLevelTotals_; // period -> total
  mutable std::optional<std::pair<int, data::WaterfallItem>> lastItem_;
};

} // namespace vantrel
