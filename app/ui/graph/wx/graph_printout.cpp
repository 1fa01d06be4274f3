#include "app/ui/graph/wx/graph_printout.h"

#include <algorithm>

#include "app/ui/graph/graph_picture.h"
#include "app/ui/graph/wx/wx_graph_canvas.h"

namespace vantrel::ui {
namespace {

constexpr double kPaperShare = 0.9; // of the paper's width or height the graph takes

} // namespace

GraphPrintout::GraphPrintout(CGraphViewModel& view, GraphSize size, const wxString& title)
    : wxPrintout(title), view_(view), size_(size) {}

void GraphPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

bool GraphPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (dc == nullptr || page != 1 || size_.width <= 0 || size_.height <= 0) return false;
  const wxSize paper = GetPaperRectPixels().GetSize();
  if (paper.GetWidth() <= 0 || paper.GetHeight() <= 0) return false;
  // Logical units are the printer's pixels of the paper, on the printer and in the preview (a
  // PDF surface of no device size draws in them already); the graph's pixels are scaled on.
  if (dc->GetSize().GetWidth() > 0) FitThisSizeToPaper(paper);
  double scaleX = 1.0;
  double scaleY = 1.0;
  dc->GetUserScale(&scaleX, &scaleY);
  const double fit =
      std::min(paper.GetWidth() * kPaperShare / size_.width, paper.GetHeight() * kPaperShare / size_.height);
  dc->SetUserScale(scaleX * fit, scaleY * fit);
  const double left = (paper.GetWidth() - size_.width * fit) / 2.0 / fit;
  const double top = paper.GetHeight() * (1.0 - kPaperShare) / 2.0 / fit;
  dc->SetLogicalOrigin(-static_cast<wxCoord>(left), -static_cast<wxCoord>(top));
  WxGraphCanvas canvas(*dc);
  DrawGraphAsPicture(view_, canvas, size_);
  return true;
}

} // namespace vantrel::ui
