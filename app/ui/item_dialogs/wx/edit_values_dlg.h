// The series values grid on wx: one row of a label and an edit per value under the two column
// captions, scrolled when the rows do not fit, and the desktop's ValuesEditor that shows it
// modally.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/item_dialogs/edit_values.h"

class wxTextCtrl;

namespace vantrel::ui {

class CEditValuesDlg final : public CVTDialogEx {
 public:
  CEditValuesDlg(wxWindow* parent, const ValueGrid& grid);
  // The value cells' texts as typed, row by row.
  std::vector<std::string> Texts() const;

 private:
  std::vector<wxTextCtrl*> edits_;
};

class WxValuesEditor final : public ValuesEditor {
 public:
  explicit WxValuesEditor(std::function<wxWindow*()> parent) : parent_(std::move(parent)) {}
  std::optional<std::vector<std::string>> EditValues(const ValueGrid& grid) override;

 private:
  std::function<wxWindow*()> parent_;
};

} // namespace vantrel::ui
