#include "app/commands/reports/check_row_list.h"

#include <algorithm>

namespace vantrel {

CheckRow& CheckRowList::Add(int checkId, std::int32_t& option, std::int32_t& working,
                            std::int32_t* precisionOption, std::int32_t* precisionWorking) {
  return rows_.emplace_back(checkId, option, working, precisionOption, precisionWorking);
}

CheckRow& CheckRowList::Add(int checkId, std::int32_t& option, std::int32_t* precisionOption) {
  Copies& copies = copies_.emplace_back();
  return Add(checkId, option, copies.width, precisionOption,
             precisionOption != nullptr ? &copies.precision : nullptr);
}

CheckRow* CheckRowList::Find(int checkId) {
  const auto row =
      std::find_if(rows_.begin(), rows_.end(), [&](const CheckRow& r) { return r.CheckId() == checkId; });
  return row == rows_.end() ? nullptr : &*row;
}

void CheckRowList::WriteControls(bool precisionMode) {
  for (CheckRow& row : rows_) row.WriteControls(precisionMode);
}

void CheckRowList::ReadControls(bool precisionMode) {
  for (CheckRow& row : rows_) row.ReadControls(precisionMode);
}

void CheckRowList::WriteBack() const {
  for (const CheckRow& row : rows_) row.WriteBack();
}

bool CheckRowList::AllChecked() const {
  return std::all_of(rows_.begin(), rows_.end(), [](const CheckRow& row) { return row.IsChecked(); });
}

void CheckRowList::CheckAll(bool checked) {
  for (CheckRow& row : rows_) {
    row.controls.checked = checked;
    row.controls.editEnabled = row.controls.enabled && checked;
  }
}

} // namespace vantrel
