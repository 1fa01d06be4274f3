/*
 * Prints report grids either through wx's printer or into a PDF file drawn with cairo, one
 * PrintSeries covering several print jobs. A file queued by QueuePrintToFile is taken by the next
 * PrintSeries, which then sends each printout to PdfPrintFile instead of wxPrinter. Either way the
 * printout must first get its page sizes and resolutions, since OnPreparePrinting builds from them
 * the layout that the page count and the drawing rely on. Pages are drawn row by row in printer
 * pixels. A failure sticks to the series, and Finish reports it and removes an incomplete PDF.
 */
#include "app/ui/grid/wx/report_printout.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/paper.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>

#include "app/ui/grid/wx/report_grid_table.h"

namespace vantrel::ui {
namespace {

// The file the next print job goes to; empty for none.
std::string& QueuedPrintFile() {
  // One value for the whole program, handed out by reference so that it can be both set and
  // emptied.
  static std::string file;
  return file;
}

// The text cut at the end to the width (a clip region would do on the printer, but not on
// every drawing surface).
wxString FittedText(wxDC& dc, const wxString& text, int width) {
  if (dc.GetTextExtent(text).GetWidth() <= width) return text;
  // Binary search for the longest beginning that fits; low characters are known to fit. Rounding
  // middle up makes the loop end when high is low + 1. With 10 characters of which 6 fit, it tries
  // 5, 8, 6 and 7 and returns 6. When nothing fits, or the width is negative, the result is empty.
  std::size_t low = 0;
  std::size_t high = text.length();
  while (low < high) {
    const std::size_t middle = (low + high + 1) / 2;
    if (dc.GetTextExtent(text.Left(middle)).GetWidth() <= width) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return text.Left(low);
}

wxPen PenOf(const CellBorder& border, double scale) {
  // A border never gets thinner than one pixel: width 1 at scale 0.3 would round to 0.
  return wxPen(CellColour(border.colour), std::max(1, static_cast<int>(std::lround(border.width * scale))));
}

// PDF files are drawn at 600 pixels an inch on pages measured in points.
constexpr int kPdfPixelsPerInch = 600;
constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;

// The paper of the print settings in millimetres, turned for landscape; A4 when the
// settings name no paper the paper list knows.
wxSize PaperMillimetres(const wxPrintData& settings) {
  // The paper list gives sizes in tenths of a millimetre, so A4 is 2100 by 2970.
  wxSize tenths(2100, 2970);
  if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(settings.GetPaperId()))
    tenths = paper->GetSize();
  // Whole millimetres only: a width of 2159 tenths becomes 215.
  wxSize millimetres(tenths.GetWidth() / 10, tenths.GetHeight() / 10);
  if (settings.GetOrientation() == wxLANDSCAPE)
    millimetres = wxSize(millimetres.GetHeight(), millimetres.GetWidth());
  return millimetres;
}

} // namespace

// The PDF file a series of print jobs draws on through cairo, the drawing surface the toolkit
// prints with, without a print dialog: each job adds its pages.
class PdfPrintFile {
 public:
  // A4 is 210 mm wide, so 210 / 25.4 * 72 gives about 595.28 points. cairo returns an object in an
  // error state rather than null when it cannot create one, which is why Print checks the status
  // instead of the pointers.
  PdfPrintFile(const std::string& file, const wxPrintData& settings)
      : file_(file),
        millimetres_(PaperMillimetres(settings)),
        widthPoints_(millimetres_.GetWidth() / kMillimetresPerInch * kPointsPerInch),
        heightPoints_(millimetres_.GetHeight() / kMillimetresPerInch * kPointsPerInch),
        surface_(cairo_pdf_surface_create(file.c_str(), widthPoints_, heightPoints_), cairo_surface_destroy),
        owned_(cairo_create(surface_.get()), cairo_destroy),
        context_(owned_.get()) {
    // Scales by 72 / 600 = 0.12, so one drawing unit is a 600th of an inch, the pixel the printout
    // is told about.
    cairo_scale(context_, kPointsPerInch / kPdfPixelsPerInch, kPointsPerInch / kPdfPixelsPerInch);
  }

  // Draws the printout's pages; false when a page failed or the file cannot be drawn on.
  bool Print(wxPrintout& printout) {
    if (cairo_status(context_) != CAIRO_STATUS_SUCCESS) return false;
    wxGCDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(context_));
    // The page in the same pixels: A4 gives 4960 by 7015, fractions dropped.
    const int width = static_cast<int>(widthPoints_ / kPointsPerInch * kPdfPixelsPerInch);
    const int height = static_cast<int>(heightPoints_ / kPointsPerInch * kPdfPixelsPerInch);
    printout.SetDC(&dc);
    printout.SetPPIPrinter(kPdfPixelsPerInch, kPdfPixelsPerInch);
    // A display that reports no resolution counts as 96 pixels an inch, so the layout is not given
    // a zero.
    const wxSize screen = wxGetDisplayPPI();
    printout.SetPPIScreen(screen.GetWidth() > 0 ? screen.GetWidth() : 96,
                          screen.GetHeight() > 0 ? screen.GetHeight() : 96);
    printout.SetPageSizePixels(width, height);
    printout.SetPaperRectPixels(wxRect(0, 0, width, height));
    printout.SetPageSizeMM(millimetres_.GetWidth(), millimetres_.GetHeight());
    // The sizes and resolutions above must be set by now, as the layout is built from them here;
    // GetPageInfo in turn needs that layout for its page count.
    printout.OnPreparePrinting();
    printout.OnBeginPrinting();
    int minPage = 1;
    int maxPage = 1;
    int fromPage = 1;
    int toPage = 1;
    printout.GetPageInfo(&minPage, &maxPage, &fromPage, &toPage);
    bool printed = printout.OnBeginDocument(fromPage, toPage);
    for (int page = fromPage; printed && page <= toPage && printout.HasPage(page); ++page) {
      printed = printout.OnPrintPage(page);
      // Ends the page and starts an empty one. It also runs after a failed page, but then the
      // series fails and Finish removes the file.
      cairo_show_page(context_);
    }
    printout.OnEndDocument();
    printout.OnEndPrinting();
    // The drawing context is local to this method, so the printout must not keep a pointer to it.
    printout.SetDC(nullptr);
    return printed && cairo_status(context_) == CAIRO_STATUS_SUCCESS;
  }
  // Writes the file out; false when it was not written whole.
  bool Finish() {
    // cairo writes the rest of the file only here, so a write error may first show in the status
    // read afterwards.
    cairo_surface_finish(surface_.get());
    return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS;
  }
  // A file that was not printed whole is not left behind.
  void Discard() const {
    // The overload with an error code does not throw, and a file that cannot be removed is passed
    // over.
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
  }

 private:
  std::string file_;
  // The order of these members matters: they are initialised from top to bottom, each from those
  // above it, and destroyed in reverse, so the drawing context goes before its surface.
  wxSize millimetres_;
  double widthPoints_;
  double heightPoints_;
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> owned_;
  cairo_t* context_; // owned_'s
};

ReportPrintout::ReportPrintout(const GridModel& grid, const std::string& title,
                               std::filesystem::path graphPicture)
    : wxPrintout(wxString::FromUTF8(title)), grid_(grid), graphPicture_(std::move(graphPicture)) {}

// Builds the layout for the device now set; a repeated call replaces it. Until then HasPage is
// false and GetPageInfo reports a single page.
void ReportPrintout::OnPreparePrinting() {
  const wxRect paper = GetPaperRectPixels();
  int printerX = 0;
  int printerY = 0;
  GetPPIPrinter(&printerX, &printerY);
  int screenX = 0;
  int screenY = 0;
  GetPPIScreen(&screenX, &screenY);
  PrintPageGeometry page;
  page.pageWidth = paper.GetWidth();
  page.pageHeight = paper.GetHeight();
  page.printerPpi = printerX;
  page.screenPpi = screenX;
  // A picture's path is enough to reserve room on page 1, whether or not the picture can be loaded
  // later.
  page.graphOnFirstPage = !graphPicture_.empty();
  layout_.emplace(grid_, page);
}

bool ReportPrintout::HasPage(int page) { return layout_ && layout_->HasPage(page); }

void ReportPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = 1;
  *pageFrom = 1;
  *maxPage = layout_ ? layout_->PageCount() : 1;
  *pageTo = *maxPage;
}

bool ReportPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (dc == nullptr || !layout_ || !layout_->HasPage(page)) return false;
  // Logical units are the printer's pixels of the paper, on the printer and in the preview (a
  // PDF surface of no device size draws in them already).
  if (dc->GetSize().GetWidth() > 0) FitThisSizeToPaper(GetPaperRectPixels().GetSize());
  if (page == 1) DrawGraph(*dc);
  const double scale = layout_->PixelsPerScreenPixel();
  int top = layout_->PrintableTop(page);
  // The same rounding as in DrawRow, so that each row starts where the one above ends.
  const auto rowHeight = [&](int row) {
    return grid_.IsRowHidden(row) ? 0 : static_cast<int>(std::lround(grid_.RowHeight(row) * scale));
  };
  for (const int row : layout_->HeadingRows()) {
    DrawRow(*dc, row, top);
    top += rowHeight(row);
  }
  const GridPrintLayout::RowSpan rows = layout_->PageRows(page);
  // The span includes its last row; hidden rows in it take no room.
  for (int row = rows.first; row <= rows.last; ++row) {
    if (grid_.IsRowHidden(row)) continue;
    DrawRow(*dc, row, top);
    top += rowHeight(row);
  }
  return true;
}

void ReportPrintout::DrawRow(wxDC& dc, int row, int top) const {
  const double scale = layout_->PixelsPerScreenPixel();
  const int height = static_cast<int>(std::lround(grid_.RowHeight(row) * scale));
  // A font of the screen's size at the print scale, in points of the device the page is drawn
  // on (the printer, or the preview's picture).
  int printerX = 0;
  int printerY = 0;
  GetPPIPrinter(&printerX, &printerY);
  // Turns a screen font size into one for the device drawn on. At 80% on a 600 pixel printer the
  // factor is 0.8, and 10 points become 8. On a preview picture of 96 pixels an inch it is 0.8 *
  // 600 / 96 = 5, and 50 points there are as many pixels high as 8 points at 600.
  const double points = layout_->ScalePercent() / 100.0 * printerX / std::max(dc.GetPPI().y, 1);
  const wxFont base = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  // lefts[c] is the left edge of column c and lefts[c + 1] its right edge, hence two entries more
  // than columns; entry 0 is not used. From 100 at scale 2, widths 50, hidden and 30 give 100,
  // 200, 200 and 260.
  std::vector<int> lefts(static_cast<std::size_t>(grid_.ColumnCount()) + 2, layout_->PrintableLeft());
  for (int column = 1; column <= grid_.ColumnCount(); ++column) {
    const int width = grid_.IsColumnHidden(column) ? 0 : grid_.ColumnWidth(column);
    lefts[static_cast<std::size_t>(column) + 1] =
        lefts[static_cast<std::size_t>(column)] + static_cast<int>(std::lround(width * scale));
  }
  for (int column = 1; column <= grid_.ColumnCount(); ++column) {
    const int left = lefts[static_cast<std::size_t>(column)];
    const int right = lefts[static_cast<std::size_t>(column) + 1];
    // Skips hidden columns and those that round to no width.
    if (right <= left) continue;
    const CellStyle style = grid_.Style(row, column);
    const wxRect cell(left, top, right - left, height);
    if (style.interior) {
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(CellColour(*style.interior)));
      dc.DrawRectangle(cell);
    }
    // Draws one side, and only if the style sets it with a solid pen. The interior is painted
    // before, so that it does not cover the cell's own borders.
    const auto line = [&](int side, int x1, int y1, int x2, int y2) {
      const auto& border = style.borders[static_cast<std::size_t>(side)];
      if (!border || border->pen != BorderPen::Solid) return;
      dc.SetPen(PenOf(*border, scale));
      dc.DrawLine(x1, y1, x2, y2);
    };
    line(kBorderLeft, left, top, left, top + height);
    line(kBorderTop, left, top, right, top);
    line(kBorderRight, right, top, right, top + height);
    line(kBorderBottom, left, top + height, right, top + height);
    const std::string text = grid_.DisplayText(row, column);
    if (text.empty()) continue;
    wxFont font = base;
    // A missing size, or one of zero or less, falls back to the system font's size.
    const int size = style.fontSize.value_or(0) > 0 ? *style.fontSize : base.GetPointSize();
    font.SetFractionalPointSize(std::max(1.0, size * points));
    if (style.weight.value_or(400) >= 700) font.MakeBold();
    if (style.italic.value_or(false)) font.MakeItalic();
    dc.SetFont(font);
    dc.SetTextForeground(CellColour(style.textColour.value_or(0)));
    // A left-aligned text runs on over the empty cells to its right, as on screen.
    int clipRight = right;
    const CellAlign align = style.align.value_or(CellAlign::Left);
    // The run ends at the first cell with a value. Centred and right-aligned texts stay within
    // their own cell.
    for (int next = column + 1;
         align == CellAlign::Left && next <= grid_.ColumnCount() && grid_.ValueText(row, next).empty();
         ++next)
      clipRight = lefts[static_cast<std::size_t>(next) + 1];
    // Two screen pixels at the print scale, kept free on both sides of the text.
    const int margin = static_cast<int>(std::lround(2 * scale));
    // Measured with the font set above, so SetFont has to come first.
    const wxString shown = FittedText(dc, wxString::FromUTF8(text), clipRight - left - 2 * margin);
    const wxSize extent = dc.GetTextExtent(shown);
    const int x = align == CellAlign::Right    ? right - margin - extent.GetWidth()
                  : align == CellAlign::Centre ? left + (right - left - extent.GetWidth()) / 2
                                               : left + margin;
    dc.DrawText(shown, x, top + (height - extent.GetHeight()) / 2);
  }
}

void ReportPrintout::DrawGraph(wxDC& dc) const {
  if (graphPicture_.empty() || layout_->GraphRoom() <= 0) return;
  wxImage picture;
  // A picture that cannot be read leaves its room empty; the page still counts as printed.
  if (!picture.LoadFile(wxString::FromUTF8(graphPicture_.string()), wxBITMAP_TYPE_PNG) || !picture.IsOk())
    return;
  const int roomWidth = layout_->PrintableWidth();
  const int roomHeight = layout_->GraphRoom();
  // The smaller ratio keeps the proportions and fits both ways, enlarging a small picture too. A
  // picture of 800 by 400 in a room of 4000 by 1000 gets min(5, 2.5) = 2.5, so it is drawn 2000 by
  // 1000 with 1000 free on each side.
  const double fit = std::min(static_cast<double>(roomWidth) / picture.GetWidth(),
                              static_cast<double>(roomHeight) / picture.GetHeight());
  // At least one pixel each way, as Rescale needs sizes above zero.
  const int width = std::max(1, static_cast<int>(picture.GetWidth() * fit));
  const int height = std::max(1, static_cast<int>(picture.GetHeight() * fit));
  picture.Rescale(width, height, wxIMAGE_QUALITY_HIGH);
  // The printable top of page 1 lies below the graph's room, so the room starts that much higher.
  const int top = layout_->PrintableTop(1) - layout_->GraphRoom();
  dc.DrawBitmap(wxBitmap(picture), layout_->PrintableLeft() + (roomWidth - width) / 2, top);
}

// A second call before the next series replaces the path; an empty path cancels the queued one.
void QueuePrintToFile(std::string path) { QueuedPrintFile() = std::move(path); }

PrintSeries::PrintSeries(wxWindow* parent, wxPrintData& settings)
    : parent_(parent), settings_(settings), dialogData_(settings) {
  // Taking the path also empties it, so that only this series prints to the file and the next one
  // goes to the printer again.
  const std::string file = std::exchange(QueuedPrintFile(), std::string());
  if (!file.empty()) pdf_ = std::make_unique<PdfPrintFile>(file, settings);
}

// Defined here, where PdfPrintFile is a complete type, as deleting it through pdf_ requires.
PrintSeries::~PrintSeries() = default;

PrintOutcome PrintSeries::Print(wxPrintout& printout) {
  // After one failure the later jobs are not tried. A cancelled job does not set failed_, so the
  // series can go on.
  if (failed_) return PrintOutcome::Failed;
  if (pdf_) {
    failed_ = !pdf_->Print(printout);
    return failed_ ? PrintOutcome::Failed : PrintOutcome::Printed;
  }
  wxPrinter printer(&dialogData_);
  // Only the first job asks the print dialog; the others go where it chose.
  if (printer.Print(parent_, &printout, jobs_ == 0)) {
    // Counts printed jobs only, so after a cancelled first job the next one shows the dialog
    // again.
    ++jobs_;
    dialogData_ = printer.GetPrintDialogData();
    settings_ = dialogData_.GetPrintData();
    return PrintOutcome::Printed;
  }
  // wxPrinter::Print returns false both for an error and for a cancelled dialog; the last error
  // tells them apart.
  failed_ = wxPrinter::GetLastError() != wxPRINTER_CANCELLED;
  return failed_ ? PrintOutcome::Failed : PrintOutcome::Cancelled;
}

bool PrintSeries::Finish() {
  if (pdf_) {
    // pdf_->Finish() stands first so that it runs even after a failed job; the other way round it
    // would be skipped, and Discard would remove a file still being written.
    failed_ = !pdf_->Finish() || failed_;
    if (failed_) pdf_->Discard();
  }
  return !failed_;
}

} // namespace vantrel::ui
