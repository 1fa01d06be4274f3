// The layout page (dialog 152) of a graph window's settings sheet on wx over
// CGraphLayoutDlg: the window's series as a grid of text, check and drop-down cells, the
// custom colour picked in the colour dialog, and the button that adds or removes rows.
#pragma once

#include "app/ui/dialogs/wx/property_sheet.h"
#include "app/ui/graph/graph_layout_page.h"

class wxGrid;

namespace vantrel::ui {

inline constexpr int kGraphLayoutPageId = 152;
inline constexpr int kIdGraphLayoutList = 2737;

class CGraphLayoutView final : public CVTPropertyPageEx {
 public:
  CGraphLayoutView(wxWindow* parent, CScriptDoc& document, CGraphLayoutDlg& logic);

  // The styles written back (the sheet's OK or Apply).
  void OnApply() override;
  // Every cell offers only values the page takes.
  std::optional<PageRefusal> RefusedInput() const override { return std::nullopt; }

 private:
  void ShowRows();
  void OnCellChanged(int row, int column);

  CGraphLayoutDlg& logic_;
  wxGrid* grid_;
};

} // namespace vantrel::ui
