// The desktop's window of the output design sheets: a dialog with a page per page of the
// sheet, OK, Cancel and Apply. Leaving a page asks the sheet, which may refuse; OK and Apply
// apply every page whose controls exist, Cancel lets each put back what it changed.
#pragma once

#include <functional>
#include <vector>

#include "app/commands/reports/output_design_sheet.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"

class wxBookCtrlEvent;
class wxNotebook;

namespace vantrel::ui {

class DesignPageView;

inline constexpr int kIdDesignPages = 12320;
inline constexpr int kIdDesignApply = 12321;

// The sheet's dialog: a notebook page per page of the sheet (12320), OK, Cancel and Apply
// (12321), enabled while a page whose controls exist is modified.
class OutputDesignDialog final : public CVTDialogEx {
 public:
  OutputDesignDialog(wxWindow* parent, OutputDesignSheet& sheet);
  DesignPageView& Active() const;
  wxNotebook& Pages() const { return *book_; }
  // The active page read, every created page applied; false when a page refused.
  bool ApplyPages();

 private:
  void ShowActive();
  void UpdateApply();
  void OnPageChanging(wxBookCtrlEvent& event);
  void OnApply() { (void)ApplyPages(); }
  void OnOk();

  OutputDesignSheet& sheet_;
  wxNotebook* book_ = nullptr;
  std::vector<DesignPageView*> views_;
};

class WxOutputDesignWindow final : public OutputDesignWindow {
 public:
  explicit WxOutputDesignWindow(std::function<wxWindow*()> parent);
  bool CanShow() const override { return true; }
  bool ShowModal(OutputDesignSheet& sheet) override;

 private:
  std::function<wxWindow*()> parent_;
};

} // namespace vantrel::ui
