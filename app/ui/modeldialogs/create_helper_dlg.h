// The create-helper dialog's logic: one series of an item (its history, history with the
// forecast, seasonal indexes or trend-cycle) over a range of periods, written into the
// caller's record under a new helper name. The dialog only reads the item; the caller stores
// the record.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/items/item_exchange.h"

namespace vantrel {
class CItem;
class CScriptDoc;
} // namespace vantrel

namespace vantrel::ui {

inline constexpr int kCreateHelperDialogId = 122;

// The contents by their radio buttons.
enum class HelperContent {
  History = 1155,
  HistoryAndForecast = 1156,
  SeasonalComponent = 2616,
  SeasonalIndexes = 1253,
  SeasonalIndexesForecast = 1254,
  TrendCycle = 1280,
  TrendCycleForecast = 1281,
};

struct PeriodRange {
  int first = 0;
  int last = 0;
};

struct HelperKindEntry {
  std::string text;
  int kind = 0;
};

class CCreateHelperDlg {
 public:
  // `result` takes the values, name, description and kind on OK; its periods per cycle are
  // the caller's.
  CCreateHelperDlg(CScriptDoc& doc, const CItem& item, int itemIndex, ItemRecord& result);

  // "<item> (<description>)".
  std::string SourceText() const;
  std::string StartLabel() const;
  std::string EndLabel() const;
  // "<n> Period" or "<n> Periods".
  std::string CountText() const;
  int StartPeriod() const { return start_; }
  int EndPeriod() const { return end_; }
  PeriodRange StartSteps() const { return startSteps_; }
  PeriodRange EndSteps() const { return endSteps_; }
  bool StepsEnabled() const { return content_ != HelperContent::SeasonalComponent; }
  HelperContent Content() const { return content_; }
  // Empty when the content can be chosen, else why not.
  std::string WhyNotContent(HelperContent content) const;
  const std::string& Name() const { return result_.name; }
  const std::vector<HelperKindEntry>& Kinds() const { return kinds_; }
  int KindSelection() const { return kindSelection_; }
  bool CanOk() const;

  void SetContent(HelperContent content);
  // Each end kept within its steps; an end before the start swaps the two.
  void SetStart(int period);
  void SetEnd(int period);
  void SetName(const std::string& name) { result_.name = name; }
  void SelectKind(int entry) { kindSelection_ = entry; }

  // Fills the record; false (with the message shown, or after a No to replacing the helper
  // of that name) keeps the dialog open.
  [[nodiscard]] bool Ok();

 private:
  int FirstHistoryPeriod() const;
  int LastHistoryPeriod() const;
  int FirstForecastPeriod() const;
  int LastForecastPeriod() const;
  void SetRange(int start, int end);
  std::optional<std::map<int, double>> Values() const;
  std::string Description() const;
  bool Refuse(int stringId) const;

  CScriptDoc& doc_;
  const CItem& item_;
  int itemIndex_;
  ItemRecord& result_;
  HelperContent content_ = HelperContent::History;
  int start_ = 0;
  int end_ = 0;
  PeriodRange startSteps_;
  PeriodRange endSteps_;
  std::vector<HelperKindEntry> kinds_;
  int kindSelection_ = 0;
};

} // namespace vantrel::ui
