// CVTDateRangeDlg: a first and a last period chosen with two spins between the limits, each
// spin's period label beside it following every step. OK refuses a start after the end.
#pragma once

#include "app/ui/dialogs/date_range_dialog.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"

class wxSpinCtrl;
class wxTextCtrl;

namespace vantrel::ui {

inline constexpr int kDateRangeDialogId = 148;

class CVTDateRangeDlg final : public CVTDialogEx {
 public:
  CVTDateRangeDlg(wxWindow* parent, DateRangeDialogModel model);
  const DateRangeDialogModel& Model() const { return model_; }

 private:
  void OnSpin();
  void OnOk(wxCommandEvent& event);
  DateRangeDialogModel model_;
  wxSpinCtrl* start_;
  wxSpinCtrl* end_;
  wxTextCtrl* firstLabel_;
  wxTextCtrl* lastLabel_;
};

} // namespace vantrel::ui
