#include "app/ui/sql_query/wx/statement_wait_view.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <chrono>
#include <thread>

#include "app/ui/dialogs/wx/progress_dlg.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "platform/strings/query_window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kMessage = 2005;
constexpr int kCancel = 2;
// A query that ends within this shows no window.
constexpr auto kQuietWait = std::chrono::milliseconds(300);
constexpr auto kPoll = std::chrono::milliseconds(20);
// How long Cancel waits for the statement to stop before it leaves that to the timer.
constexpr auto kStopWait = std::chrono::milliseconds(2000);
constexpr int kTimerMs = 50;

} // namespace

void WxStatementWait::WaitFor(QueryTestRun& run) {
  for (auto waited = std::chrono::milliseconds(0); waited < kQuietWait && !run.Finished(); waited += kPoll)
    std::this_thread::sleep_for(kPoll);
  if (run.Finished()) return;
  CVTDialogEx window(kProgressDialogId, parent_, DialogCaption(kProgressDialogId), wxCAPTION);
  window.SetName(ControlName(kProgressDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* message = new wxStaticText(&window, wxID_ANY, StringLabel(platform::kIdsQueryRunning));
  message->SetName(ControlName(kMessage));
  sizer->Add(message, 0, wxALL, 12);
  auto* cancel = new wxButton(&window, wxID_CANCEL, DialogLabel(kProgressDialogId, kCancel));
  cancel->SetName(ControlName(kCancel));
  sizer->Add(cancel, 0, wxALIGN_CENTRE | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  window.SetSizerAndFit(sizer);
  // Cancel asks the driver to stop and waits a moment for it; a statement that has not stopped
  // by then keeps the window (the timer asks again) until it has.
  cancel->Bind(wxEVT_BUTTON, [&window, &run, cancel](wxCommandEvent&) {
    run.Cancel();
    cancel->Enable(false);
    for (auto waited = std::chrono::milliseconds(0); waited < kStopWait && !run.Finished(); waited += kPoll) {
      run.Cancel();
      std::this_thread::sleep_for(kPoll);
    }
    if (run.Finished()) window.EndModal(wxID_CANCEL);
  });
  window.SetEscapeId(wxID_NONE);
  wxTimer timer(&window);
  window.Bind(wxEVT_TIMER, [&window, &run](wxTimerEvent&) {
    if (run.Cancelled() && !run.Finished()) run.Cancel();
    if (run.Finished() && window.IsModal()) window.EndModal(wxID_OK);
  });
  timer.Start(kTimerMs);
  if (!window.CenterOnMainWindow()) window.CentreOnParent();
  window.SetInitialised(true);
  window.ShowModal();
  timer.Stop();
  // A window closed otherwise than by the run's end stops the run as Cancel does.
  if (!run.Finished()) run.Cancel();
}

} // namespace vantrel::ui
