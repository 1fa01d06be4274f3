// CProgressDlg: the modeless progress window of long document work on the user-interface
// thread (count line, machine-learning line, clock, bar, Cancel), moved from the progress
// sink's position at each pump. Cancel leaves it open: the work sees the cancel at its next
// pump and stops, and its owner closes the window. CWaitDlg: the small box shown while the
// program checks for an update, with a message and Close.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "app/core/session/session.h"
#include "app/document/document/document_services.h"
#include "app/ui/dialogs/progress_dialog.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"

class wxGauge;
class wxStaticText;

namespace vantrel::ui {

inline constexpr int kProgressDialogId = 117;
inline constexpr int kWaitDialogId = 296;

class CProgressDlg final : public CVTDialogEx {
 public:
  // The session's debug mode adds the timings to the texts (none: without them).
  CProgressDlg(wxWindow* parent, std::string prefix, int minimum, int maximum, bool machineLearning,
               std::shared_ptr<const Session> session);

  // The bar at the position, the texts refreshed; the window's pending events handled.
  bool Pump(std::int64_t position);
  // One step of the bar (callers that count themselves pass 1).
  void Step(int n);
  // Handles the window's pending events; false once the user cancelled.
  bool PumpMessages();
  const ProgressDialogModel& Model() const { return model_; }

 private:
  void ShowModel();
  std::int64_t ElapsedMs() const;
  bool DebugKeys() const;

  ProgressDialogModel model_;
  std::shared_ptr<const Session> session_;
  std::chrono::steady_clock::time_point start_;
  wxStaticText* counts_;
  wxStaticText* machineLearning_;
  wxStaticText* clock_;
  wxGauge* bar_;
};

// The document's progress window: a CProgressDlg over the parent, destroyed as wx wants its
// windows destroyed when the document lets it go.
std::unique_ptr<ProgressWindow> MakeProgressWindow(wxWindow* parent, const std::string& prefix, int maximum,
                                                   bool machineLearning,
                                                   std::shared_ptr<const Session> session);

class CWaitDlg final : public CVTDialogEx {
 public:
  // `onClose`: the owner destroys the box (Close and Cancel both ask it to).
  CWaitDlg(wxWindow* parent, std::function<void()> onClose);
  void SetMessage(const std::string& text);
  std::string Message() const;

 private:
  wxStaticText* message_;
  std::function<void()> onClose_;
};

} // namespace vantrel::ui
