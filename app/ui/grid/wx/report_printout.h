// A report window printed: the printout pages the window's grid with GridPrintLayout (one page
// wide, whole rows, the caption rows on every page, the graph's room on the forecast report's
// first page) and draws each page's cells as the window shows them; print preview asks it for
// its pages one at a time, as printing does. The next print job goes to a PDF file without
// the print dialog when a file was queued for it (the step driver's print-to): the printout
// draws its pages on a cairo PDF surface, the surface the toolkit's own printing draws on.
#pragma once

#include <wx/cmndata.h>
#include <wx/print.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/ui/grid/grid_print_layout.h"

namespace vantrel::ui {

class ReportPrintout final : public wxPrintout {
 public:
  // `graphPicture`: the item's graph, drawn at the top of page 1 (empty: none prints).
  ReportPrintout(const GridModel& grid, const std::string& title, std::filesystem::path graphPicture = {});

  void OnPreparePrinting() override;
  bool HasPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
  bool OnPrintPage(int page) override;

 private:
  void DrawRow(wxDC& dc, int row, int top) const;
  void DrawGraph(wxDC& dc) const;

  const GridModel& grid_;
  std::filesystem::path graphPicture_;
  std::optional<GridPrintLayout> layout_;
};

// The next print job goes to this PDF file, without the print dialog.
void QueuePrintToFile(std::string path);

enum class PrintOutcome { Printed, Cancelled, Failed };

class PdfPrintFile;

// Print jobs in a row, one printout each: to the queued PDF file when there is one (which
// then holds every job's pages), else the first job through the print dialog and the others
// directly to the printer it chose.
class PrintSeries {
 public:
  PrintSeries(wxWindow* parent, wxPrintData& settings);
  ~PrintSeries();
  PrintSeries(const PrintSeries&) = delete;
  PrintSeries& operator=(const PrintSeries&) = delete;

  // After a failure every further job fails.
  PrintOutcome Print(wxPrintout& printout);
  // Ends the series (the PDF file is written out); false when a job or the file failed.
  [[nodiscard]] bool Finish();

 private:
  wxWindow* parent_;
  wxPrintData& settings_;
  wxPrintDialogData dialogData_;
  std::unique_ptr<PdfPrintFile> pdf_;
  int jobs_ = 0;
  bool failed_ = false;
};

} // namespace vantrel::ui
