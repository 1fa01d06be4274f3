// The numeric output's confirmation (163) on wxWidgets: the files the export is about to write
// (list 1451 under 1695), the folder they go into (1680, its full path also as the tooltip),
// the hint where naming and folder are set, OK to go on and Cancel.
#pragma once

#include <string>
#include <vector>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"

namespace vantrel::ui {

inline constexpr int kNumericOutputDialogId = 163;

class CNumericOutputDlg final : public CVTDialogEx {
 public:
  CNumericOutputDlg(wxWindow* parent, const std::vector<std::string>& files, const std::string& folder);
};

} // namespace vantrel::ui
