// The column chooser of the outlier, product-mapping and item-comments reports (dialog 267)
// without a toolkit: one Show box per column, the item-status columns, one per attribute of
// the project, then the report's own columns. Apply stores the boxes and refreshes the open
// report of the kind.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/commands/reports/report_settings_shell.h"

namespace vantrel::ui {

inline constexpr int kGenericSettingsDialogId = 267;
inline constexpr int kIdGenericColumns = 3212;
inline constexpr int kIdGenericNote = 1993;

class CGenericSettingsDlg {
 public:
  // A row of the list: its name, its Show box, and where the box is kept (an attribute row
  // keeps it in the dialog's attribute set).
  struct Row {
    std::string name;
    bool checked = false;
    int* value = nullptr; // null: an attribute row
  };

  CGenericSettingsDlg(CScriptDoc& doc, GenericSettingsRequest& request);

  void OnInitDialog();
  std::vector<Row>& Rows() { return rows_; }
  const std::vector<Row>& Rows() const { return rows_; }
  int Kind() const { return request_.kind; }
  // Stores every row, replaces the report's attribute columns and refreshes it.
  void Apply();
  // Apply; the request gets the stored attribute columns.
  void OnOK();

 private:
  void AddValue(int stringId, int& value);
  CScriptDoc& doc_;
  GenericSettingsRequest& request_;
  std::set<std::string> attributes_;
  std::vector<Row> rows_;
};

} // namespace vantrel::ui
