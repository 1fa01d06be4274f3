// The check rows of one property page, in the order the page added them. Every property page
// keeps its rows in one of these: the output design pages, whose working copies live in the
// sheet's working options, and the desktop's pages, whose working copies the list keeps.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "app/commands/reports/check_row.h"

namespace vantrel {

class CheckRowList {
 public:
  // A row whose working width and precision live elsewhere.
  CheckRow& Add(int checkId, std::int32_t& option, std::int32_t& working, std::int32_t* precisionOption,
                std::int32_t* precisionWorking);
  // A row whose working width and precision the list keeps; a deque keeps them where the
  // rows point while rows are added.
  CheckRow& Add(int checkId, std::int32_t& option, std::int32_t* precisionOption);

  std::vector<CheckRow>& Rows() { return rows_; }
  const std::vector<CheckRow>& Rows() const { return rows_; }
  CheckRow* Find(int checkId);

  // Every row's controls from its state, and its state from its controls, in the mode.
  void WriteControls(bool precisionMode);
  void ReadControls(bool precisionMode);
  // Every row's option (and precision) from its working copies.
  void WriteBack() const;
  bool AllChecked() const;
  // Every row checked or unchecked; each row's edit follows.
  void CheckAll(bool checked);

 private:
  struct Copies {
    std::int32_t width = 0;
    std::int32_t precision = 0;
  };
  std::deque<Copies> copies_;
  std::vector<CheckRow> rows_;
};

} // namespace vantrel
