/*
 * Shows progress and a waiting box while work runs on the same thread as the windows. Each Pump
 * moves the model, copies its texts and position into the controls and then lets pending events
 * through, which is when a click on Cancel can reach the model. The return value carries that
 * cancel back to the work. ProgressDialogWindow wraps the dialog as a ProgressWindow, so its
 * holder controls the dialog's lifetime.
 */
#include "app/ui/dialogs/wx/progress_dlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {
namespace {

// The width is fixed and wxST_NO_AUTORESIZE keeps it when a label changes, so the window, fitted
// while these texts are still empty, does not need a new layout at every step.
wxStaticText* CentredStatic(wxWindow* parent, int id, wxSizer& sizer) {
  auto* text = new wxStaticText(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(360, -1),
                                wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  text->SetName(ControlName(id));
  sizer.Add(text, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  return text;
}

} // namespace

CProgressDlg::CProgressDlg(wxWindow* parent, std::string prefix, int minimum, int maximum,
                           bool machineLearning, std::shared_ptr<const Session> session)
    : CVTDialogEx(kProgressDialogId, parent, DialogCaption(kProgressDialogId), wxCAPTION),
      model_(std::move(prefix), minimum, maximum, machineLearning),
      session_(std::move(session)),
      start_(std::chrono::steady_clock::now()) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  counts_ = CentredStatic(this, 3100, *sizer);
  machineLearning_ = CentredStatic(this, 3331, *sizer);
  clock_ = CentredStatic(this, 3332, *sizer);
  // The range is at least 1, even for empty work: minimum 5 and maximum 5 would otherwise give 0.
  bar_ = new wxGauge(this, wxID_ANY, std::max(maximum - minimum, 1));
  bar_->SetName(ControlName(3330));
  sizer->Add(bar_, 0, wxEXPAND | wxALL, 10);
  auto* cancel = new wxButton(this, wxID_CANCEL, DialogLabel(kProgressDialogId, 2));
  cancel->SetName(ControlName(2));
  sizer->Add(cancel, 0, wxALIGN_CENTRE | wxBOTTOM, 10);
  SetSizerAndFit(sizer);
  // Cancel does not close the window: the work stops at its next pump.
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { model_.Cancel(); });
  // A close request counts as Cancel and is vetoed where wx allows it, because the work still
  // holds the dialog and goes on using it until its next pump.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    if (event.CanVeto()) event.Veto();
    model_.Cancel();
  });
  ShowModel();
  if (!CenterOnMainWindow()) CentreOnParent();
  Show();
  // Asks for painting right away, as the work may keep the thread busy for a while before the
  // first pump.
  Update();
  SetInitialised(true);
}

bool CProgressDlg::DebugKeys() const { return session_ && session_->DebugKeys(); }

std::int64_t CProgressDlg::ElapsedMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
      .count();
}

void CProgressDlg::ShowModel() {
  counts_->SetLabel(wxString::FromUTF8(model_.CountsText()));
  machineLearning_->SetLabel(wxString::FromUTF8(model_.MachineLearningText()));
  clock_->SetLabel(wxString::FromUTF8(model_.TimeText()));
  // The gauge counts from 0, so the minimum is subtracted: position 30 in a range of 10 to 110
  // shows as 20 of 100.
  bar_->SetValue(std::clamp(model_.Position() - model_.Minimum(), 0, bar_->GetRange()));
}

// Refreshes the controls but handles no events, so a caller that only steps must also call
// PumpMessages to notice a cancel.
void CProgressDlg::Step(int n) {
  model_.Advance(n, ElapsedMs(), DebugKeys());
  ShowModel();
}

bool CProgressDlg::Pump(std::int64_t position) {
  // Clamping happens in 64 bits before the narrowing to int: position 5000000000 with maximum 100
  // becomes 100 and cannot wrap.
  const auto clamped =
      static_cast<int>(std::clamp<std::int64_t>(position, model_.Minimum(), model_.Maximum()));
  model_.MoveTo(clamped, ElapsedMs(), DebugKeys());
  ShowModel();
  return PumpMessages();
}

// A cancel clicked during the yield is reported by this same call; after it, no further events are
// handled here and the answer stays false.
bool CProgressDlg::PumpMessages() {
  // Only this window takes input meanwhile; the others still repaint.
  if (!model_.Cancelled() && wxTheApp) wxTheApp->SafeYieldFor(this, wxEVT_CATEGORY_ALL);
  return !model_.Cancelled();
}

namespace {

class ProgressDialogWindow final : public ProgressWindow {
 public:
  explicit ProgressDialogWindow(CProgressDlg* dialog) : dialog_(dialog) {}
  // Destroy defers the deletion until pending events are done. Close would not do here, since the
  // dialog's own handler turns it into a cancel.
  ~ProgressDialogWindow() override { dialog_->Destroy(); }
  ProgressDialogWindow(const ProgressDialogWindow&) = delete;
  ProgressDialogWindow& operator=(const ProgressDialogWindow&) = delete;
  bool Pump(std::int64_t position) override { return dialog_->Pump(position); }

 private:
  CProgressDlg* dialog_; // a window: wx deletes it after Destroy
};

} // namespace

std::unique_ptr<ProgressWindow> MakeProgressWindow(wxWindow* parent, const std::string& prefix, int maximum,
                                                   bool machineLearning,
                                                   std::shared_ptr<const Session> session) {
  return std::make_unique<ProgressDialogWindow>(
      new CProgressDlg(parent, prefix, 0, maximum, machineLearning, std::move(session)));
}

CWaitDlg::CWaitDlg(wxWindow* parent, std::function<void()> onClose)
    : CVTDialogEx(kWaitDialogId, parent, DialogCaption(kWaitDialogId), wxCAPTION),
      onClose_(std::move(onClose)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  message_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(320, -1));
  message_->SetName(ControlName(1701));
  sizer->Add(message_, 0, wxEXPAND | wxALL, 12);
  auto* patience = new wxStaticText(this, wxID_ANY, DialogLabel(kWaitDialogId, 3901));
  patience->SetName(ControlName(3901));
  sizer->Add(patience, 0, wxLEFT | wxRIGHT, 12);
  auto* close = new wxButton(this, wxID_OK, DialogLabel(kWaitDialogId, 1));
  close->SetName(ControlName(1));
  sizer->Add(close, 0, wxALIGN_CENTRE | wxALL, 12);
  SetSizerAndFit(sizer);
  // Neither the button nor a close request ends the box itself: the handlers do not skip the
  // event, so wx's default closing never runs and the callback decides.
  const auto closeBox = [this] {
    if (onClose_) onClose_();
  };
  close->Bind(wxEVT_BUTTON, [closeBox](wxCommandEvent&) { closeBox(); });
  Bind(wxEVT_CLOSE_WINDOW, [closeBox](wxCloseEvent&) { closeBox(); });
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void CWaitDlg::SetMessage(const std::string& text) {
  message_->SetLabel(wxString::FromUTF8(text));
  // The new text may need a different height, so the controls are arranged again within the
  // window's present size.
  Layout();
}

std::string CWaitDlg::Message() const { return message_->GetLabel().utf8_string(); }

} // namespace vantrel::ui
