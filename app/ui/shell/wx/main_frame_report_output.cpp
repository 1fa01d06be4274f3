// The main window's output commands of the report windows: Save to Excel (2340), print
// (57607, and 2334 from the window's menu), print preview (57609) and print setup (57608)
// of the active report window, the forecast report's included. The forecast report prints
// for every item (57607) or the hot list's items (2239), one job each, with the item's graph
// at the top of its first page while the graph window is shown. A graph window on top prints
// itself on one page (57607, 57609).
#include <wx/cmndata.h>
#include <wx/filename.h>
#include <wx/printdlg.h>
#include <wx/utils.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/commands/registry/command_rules.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/ui/graph/graph_picture_source.h"
#include "app/ui/graph/wx/graph_printout.h"
#include "app/ui/graph/wx/graph_view.h"
#include "app/ui/grid/grid_export.h"
#include "app/ui/grid/print_items.h"
#include "app/ui/grid/wx/report_grid_window.h"
#include "app/ui/grid/wx/report_printout.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/windows/wx/mdi_area.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kCmdSaveToExcel = 2340;
constexpr int kCmdPrintWorksheet = 2334;
constexpr int kCmdPrint = 57607;
constexpr int kCmdPrintSetup = 57608;
constexpr int kCmdPrintPreview = 57609;

// The program's print settings: the printer, paper and orientation the last print or the
// print setup chose.
wxPrintData& PrintSettings() {
  static wxPrintData settings;
  return settings;
}

// The graph picture of the forecast report's first page, removed when the job is done.
class GraphPicture {
 public:
  GraphPicture(CScriptDoc& doc, bool wanted) {
    if (!wanted) return;
    path_ = std::filesystem::path(wxFileName::CreateTempFileName("vantrel-print").utf8_string());
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    path_ += ".png";
    if (!MakeGraphPictureSource()->SavePicture(doc, kViewKindGraph1, doc.GetActiveIndex(), path_).ready)
      path_.clear();
  }
  ~GraphPicture() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove(path_, ignored);
  }
  GraphPicture(const GraphPicture&) = delete;
  GraphPicture& operator=(const GraphPicture&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void TellNotPrinted(Session& session) {
  session.Prompt().Ask({platform::GetResourceString(platform::kIdsOutputNotPrinted),
                        platform::PromptButtons::Ok, platform::PromptIcon::Error,
                        platform::PromptAnswer::Ok});
}

// The graph window on one page: printed, or shown in the print preview.
void PrintGraph(wxFrame& frame, CGraphView& graph, int command, const std::string& title, Session& session) {
  const GraphRect area = graph.GraphArea();
  const GraphSize size{area.Width(), area.Height()};
  const wxString caption = wxString::FromUTF8(title);
  if (command == kCmdPrintPreview) {
    auto preview =
        std::make_unique<wxPrintPreview>(new GraphPrintout(graph.Model(), size, caption),
                                         new GraphPrintout(graph.Model(), size, caption), &PrintSettings());
    if (!preview->IsOk()) {
      frame.SetStatusText(platform::GetResourceString(platform::kIdsOutputNotPrinted));
      return;
    }
    // The preview draws the graph while it is open: nothing else runs meanwhile.
    auto* window = new wxPreviewFrame(preview.release(), &frame, caption);
    window->InitializeWithModality(wxPreviewFrame_AppModal);
    window->Show();
    return;
  }
  PrintSeries series(&frame, PrintSettings());
  GraphPrintout printout(graph.Model(), size, caption);
  const PrintOutcome outcome = series.Print(printout);
  if (outcome == PrintOutcome::Failed) TellNotPrinted(session);
  if (!series.Finish() && outcome != PrintOutcome::Failed) TellNotPrinted(session);
  graph.Refresh(); // the printout laid the graph out for the paper
}

} // namespace

CVTGridWindow* CMainFrame::ActiveGridWindow() const {
  if (!document_) return nullptr;
  const int kind = ViewKindOf(area_->Model().Active());
  return kind >= kViewKindForecastReport ? ReportWindow(kind) : nullptr;
}

void CMainFrame::RegisterReportOutputCommands() {
  // Enabled once the data are read and the project holds an item, in a report window.
  const auto rule = [this] {
    if (!document_ || document_->GetProjectState() < kStateDataRead || document_->GetMainItemCount() == 0)
      return DisabledBecause(kNeedsDataReason);
    if (ActiveGridWindow() == nullptr)
      return DisabledBecause(platform::GetResourceString(platform::kIdsOutputNoReportWindow));
    return EnabledIf(true);
  };
  registry_.Register(
      CommandTarget::Frame, kCmdSaveToExcel,
      [this](const CommandMessage&) {
        CVTGridWindow* window = ActiveGridWindow();
        if (window == nullptr) return;
        wxBusyCursor wait;
        // A failure was told by the export; the window stays as it was.
        if (!OnSaveToExcel(window->View()))
          SetStatusText(platform::GetResourceString(platform::kIdsOutputNotSaved));
      },
      rule);
  registry_.Register(
      CommandTarget::Frame, kCmdPrintWorksheet,
      [this](const CommandMessage&) {
        if (CVTGridWindow* window = ActiveGridWindow())
          PrintReportWindow(window->View().ViewKind(), kCmdPrintWorksheet);
      },
      rule);
  registry_.Register(
      CommandTarget::Frame, ID_PRINT_HOT_LIST,
      [this](const CommandMessage&) {
        if (document_) PrintForecastReportForItems(document_->HotList());
      },
      [this] {
        if (!document_ || document_->GetProjectState() < kStateDataRead || document_->GetMainItemCount() == 0)
          return DisabledBecause(kNeedsDataReason);
        return PrintHotListRule(*document_, ViewKindOf(area_->Model().Active()));
      });
  registry_.Register(
      CommandTarget::Frame, kCmdPrintSetup,
      [this](const CommandMessage&) {
        wxPageSetupDialogData data(PrintSettings());
        wxPageSetupDialog dialog(this, &data);
        if (dialog.ShowModal() == wxID_OK) PrintSettings() = dialog.GetPageSetupDialogData().GetPrintData();
      },
      [] { return EnabledIf(true); });
}

bool CMainFrame::IsGraphPrinted(int kind) const {
  if (kind != kViewKindForecastReport || !document_) return false;
  const CViewSlot* graph = document_->FindViewSlot(kViewKindGraph1);
  return graph != nullptr && graph->frameExists && graph->frameVisible;
}

void CMainFrame::PrintReportWindow(int kind, int command) {
  // A graph window on top prints itself, on one page.
  if (CGraphView* graph = ActiveGraphView(); graph != nullptr && command != kCmdPrintWorksheet) {
    PrintGraph(*this, *graph, command, ViewTitle(graph->Model().ViewKind()), *session_);
    return;
  }
  CVTGridWindow* window = ActiveGridWindow();
  if (window == nullptr) window = ReportWindow(kind);
  if (window == nullptr || !document_) {
    SetStatusText(platform::GetResourceString(platform::kIdsOutputNoReportWindow));
    return;
  }
  const int shown = window->View().ViewKind();
  if (command == kCmdPrint && shown == kViewKindForecastReport) {
    PrintForecastReportForItems(CollectItemsToPrint(*document_));
    return;
  }
  if (command == kCmdPrintPreview) {
    const std::string title = ViewTitle(shown);
    const GraphPicture graph(*document_, IsGraphPrinted(shown));
    auto preview = std::make_unique<wxPrintPreview>(new ReportPrintout(window->Model(), title, graph.Path()),
                                                    new ReportPrintout(window->Model(), title, graph.Path()),
                                                    &PrintSettings());
    if (!preview->IsOk()) {
      SetStatusText(platform::GetResourceString(platform::kIdsOutputNotPrinted));
      return;
    }
    // The preview keeps the window's grid while it is open: nothing else runs meanwhile.
    auto* frame = new wxPreviewFrame(preview.release(), this, wxString::FromUTF8(title));
    frame->InitializeWithModality(wxPreviewFrame_AppModal);
    frame->Show();
    return;
  }
  PrintSeries series(this, PrintSettings());
  const PrintOutcome outcome = PrintWindowJob(series, *window);
  if (!series.Finish() && outcome != PrintOutcome::Failed) TellNotPrinted(*session_);
}

PrintOutcome CMainFrame::PrintWindowJob(PrintSeries& series, CVTGridWindow& window) {
  const int shown = window.View().ViewKind();
  const GraphPicture graph(*document_, IsGraphPrinted(shown));
  ReportPrintout printout(window.Model(), ViewTitle(shown), graph.Path());
  const PrintOutcome outcome = series.Print(printout);
  if (outcome == PrintOutcome::Failed) TellNotPrinted(*session_);
  return outcome;
}

void CMainFrame::PrintForecastReportForItems(const std::vector<int>& items) {
  CVTGridWindow* window = ReportWindow(kViewKindForecastReport);
  if (window == nullptr || !document_) {
    SetStatusText(platform::GetResourceString(platform::kIdsOutputNoReportWindow));
    return;
  }
  // The series starts with the first job, so that a declined print leaves no file.
  std::optional<PrintSeries> series;
  bool failed = false;
  // Each item's job prints the report window as the item's activation refilled it.
  (void)PrintItems(*document_, items, [&] {
    if (!series) series.emplace(this, PrintSettings());
    const PrintOutcome outcome = PrintWindowJob(*series, *window);
    failed = outcome == PrintOutcome::Failed;
    return outcome == PrintOutcome::Printed;
  });
  if (series && !series->Finish() && !failed) TellNotPrinted(*session_);
}

} // namespace vantrel::ui
