// A report window printed: the printout pages the window's grid with GridPrintLayout (one page
// wide, whole rows, the caption rows on every page, the graph's room on the forecast report's
// first page) and draws each page's cells as the window shows them; print preview asks it for
// its pages one at a time, as printing does. The next print job goes to a PDF file without
// the print dialog when a file was queued for it (the step driver's print-to): the printout
// draws its pages on a cairo PDF surface, the surface the toolkit's own printing draws on.
#pragma once

#include <wx/print.h>

#include <filesystem>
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

// Prints the printout with the print settings (which the print dialog updates): to the queued
// PDF file when there is one, else through the print dialog.
PrintOutcome PrintReport(wxWindow* parent, wxPrintout& printout, wxPrintData& settings);

} // namespace vantrel::ui
