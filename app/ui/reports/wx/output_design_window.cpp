/*
 * Shows an output design sheet as a notebook with one view per page, plus OK, Cancel and Apply.
 * The sheet owns the state and decides which page is active; the dialog follows it. Only the
 * active view is kept up to date: its controls are read before a page switch or an apply, and the
 * view shown next is filled from its page. The Apply button follows the sheet's shared state after
 * each change.
 */
#include "app/ui/reports/wx/output_design_window.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/reports/wx/output_page_views.h"

namespace vantrel::ui {
namespace {

constexpr int kSheetGap = 8;

// Picks the view by the page's runtime type. The constructor uses the result directly, so each
// page type placed in a sheet needs a branch here.
DesignPageView* MakeView(wxWindow* parent, OptionPageConventions& page) {
  if (auto* layout = dynamic_cast<COutputLayoutTab*>(&page)) return new OutputLayoutView(parent, *layout);
  if (auto* include = dynamic_cast<COutputIncludeTab*>(&page)) return new OutputIncludeView(parent, *include);
  if (auto* statistics = dynamic_cast<COutputWSSTab*>(&page))
    return new OutputStatisticsView(parent, *statistics);
  if (auto* format = dynamic_cast<COutputFormatTab*>(&page)) return new OutputFormatView(parent, *format);
  return nullptr;
}

} // namespace

OutputDesignDialog::OutputDesignDialog(wxWindow* parent, OutputDesignSheet& sheet)
    : CVTDialogEx(static_cast<std::uint32_t>(sheet.CaptionId()), parent, StringLabel(sheet.CaptionId()),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      sheet_(sheet) {
  SetName(ControlName(sheet.CaptionId()));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  book_ = new wxNotebook(this, wxID_ANY);
  book_->SetName(ControlName(kIdDesignPages));
  for (std::size_t i = 0; i < sheet.PageCount(); ++i) {
    OptionPageConventions& page = sheet.Page(i);
    DesignPageView* view = MakeView(book_, page);
    view->SetAfterChange([this] { UpdateApply(); });
    views_.push_back(view);
    book_->AddPage(view, DialogCaption(page.PageId()), i == sheet.ActivePage());
  }
  ShowActive();
  // Bound after the pages are in, so selecting the opening page above does not run OnPageChanging.
  book_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& event) { OnPageChanging(event); });
  sizer->Add(book_, 1, wxEXPAND | wxALL, kSheetGap);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxAPPLY), 0, wxEXPAND | wxALL, kSheetGap);
  SetSizerAndFit(sizer);
  // The buttons are found by their wx ids but named by the dialog's own control ids.
  for (const auto& [id, name] :
       {std::pair{wxID_OK, 1}, std::pair{wxID_CANCEL, 2}, std::pair{wxID_APPLY, kIdDesignApply}})
    if (wxWindow* button = FindWindow(id)) button->SetName(ControlName(name));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnApply(); }, wxID_APPLY);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, wxID_CANCEL);
  UpdateApply();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

// at() throws if the sheet's active index has no view, so views_ must keep the sheet's page order.
DesignPageView& OutputDesignDialog::Active() const { return *views_.at(sheet_.ActivePage()); }

void OutputDesignDialog::ShowActive() { Active().ShowState(); }

void OutputDesignDialog::UpdateApply() {
  if (wxWindow* apply = FindWindow(wxID_APPLY)) apply->Enable(sheet_.Shared().ApplyEnabled());
}

void OutputDesignDialog::OnPageChanging(wxBookCtrlEvent& event) {
  const int next = event.GetSelection();
  if (next < 0 || static_cast<std::size_t>(next) >= views_.size()) return;
  // The sheet judges the page's state, so what was typed has to be read before it is asked to
  // switch.
  Active().ReadState();
  if (!sheet_.Activate(static_cast<std::size_t>(next))) {
    event.Veto(); // the page keeps its controls with the refused input
    return;
  }
  ShowActive();
  UpdateApply();
}

bool OutputDesignDialog::ApplyPages() {
  // Pages left earlier were read when they were switched away from, so only the active one can
  // hold unread input.
  Active().ReadState();
  const bool applied = sheet_.Apply();
  ShowActive();
  UpdateApply();
  return applied;
}

void OutputDesignDialog::OnOk() {
  // A refused apply leaves the dialog open for correction.
  if (ApplyPages()) EndModal(wxID_OK);
}

WxOutputDesignWindow::WxOutputDesignWindow(std::function<wxWindow*()> parent) : parent_(std::move(parent)) {}

bool WxOutputDesignWindow::ShowModal(OutputDesignSheet& sheet) {
  OutputDesignDialog dialog(parent_(), sheet);
  if (dialog.ShowModal() == wxID_OK) return true;
  // Reached by each way of closing other than OK, so the sheet is told of the cancel exactly once.
  sheet.Cancel();
  return false;
}

} // namespace vantrel::ui
