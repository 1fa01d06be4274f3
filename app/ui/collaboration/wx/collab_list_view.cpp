#include "app/ui/collaboration/wx/collab_list_view.h"

#include <wx/settings.h>

#include <algorithm>

namespace vantrel::ui {
namespace {

constexpr int kCellPadding = 10;

wxColour FromRgb(std::uint32_t rgb) {
  return {static_cast<unsigned char>((rgb >> 16) & 0xFF), static_cast<unsigned char>((rgb >> 8) & 0xFF),
          static_cast<unsigned char>(rgb & 0xFF)};
}

} // namespace

CollabListView::CollabListView(wxWindow* parent, int id, CCollabManagerBase& logic, Handlers handlers)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES),
      logic_(logic),
      handlers_(std::move(handlers)) {
  SetName(std::to_string(id));
  Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { OnSelection(); });
  Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { OnSelection(); });
  Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) {
    if (handlers_.columnClicked) handlers_.columnClicked(event.GetColumn());
  });
  Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent& event) {
    if (handlers_.rowMenu) handlers_.rowMenu(static_cast<int>(event.GetIndex()), event.GetPoint());
  });
  Bind(wxEVT_MOTION, &CollabListView::OnMotion, this);
}

void CollabListView::ShowRows() {
  showing_ = true;
  Freeze();
  const std::vector<std::string>& headers = logic_.Headers();
  const auto& rows = logic_.Rows();
  if (GetColumnCount() != static_cast<int>(headers.size())) {
    DeleteAllColumns();
    for (std::size_t c = 0; c < headers.size(); ++c)
      InsertColumn(static_cast<long>(c), wxString::FromUTF8(headers[c]), wxLIST_FORMAT_CENTRE);
  }
  for (std::size_t c = 0; c < headers.size(); ++c) {
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    column.SetText(wxString::FromUTF8(headers[c]));
    SetColumn(static_cast<int>(c), column);
  }
  SetItemCount(static_cast<long>(rows.size()));
  for (long row = 0; row < static_cast<long>(rows.size()); ++row)
    SetItemState(row, rows[static_cast<std::size_t>(row)].selected ? wxLIST_STATE_SELECTED : 0,
                 wxLIST_STATE_SELECTED);
  // Each column as wide as the wider of its title and its widest cell, with room around.
  for (std::size_t c = 0; c < headers.size(); ++c) {
    int width = GetTextExtent(wxString::FromUTF8(headers[c])).GetWidth();
    for (const ListRow& row : rows)
      if (c < row.cells.size())
        width = std::max(width, GetTextExtent(wxString::FromUTF8(row.cells[c].text)).GetWidth());
    SetColumnWidth(static_cast<int>(c), headers[c].empty() ? kCellPadding : width + 2 * kCellPadding);
  }
  Refresh();
  Thaw();
  showing_ = false;
}

const ListCell* CollabListView::Cell(long item, long column) const {
  const auto& rows = logic_.Rows();
  if (item < 0 || item >= static_cast<long>(rows.size())) return nullptr;
  const ListRow& row = rows[static_cast<std::size_t>(item)];
  if (column < 0 || column >= static_cast<long>(row.cells.size())) return nullptr;
  return &row.cells[static_cast<std::size_t>(column)];
}

wxString CollabListView::OnGetItemText(long item, long column) const {
  const ListCell* cell = Cell(item, column);
  return cell == nullptr ? wxString() : wxString::FromUTF8(cell->text);
}

wxItemAttr* CollabListView::OnGetItemColumnAttr(long item, long column) const {
  const ListCell* cell = Cell(item, column);
  if (cell == nullptr || !cell->textColour) return nullptr;
  attr_.SetTextColour(FromRgb(*cell->textColour));
  return &attr_;
}

// The toolkit's own list colours whole rows only: a row with a coloured cell takes its colour.
wxItemAttr* CollabListView::OnGetItemAttr(long item) const {
  const auto& rows = logic_.Rows();
  if (item < 0 || item >= static_cast<long>(rows.size())) return nullptr;
  for (const ListCell& cell : rows[static_cast<std::size_t>(item)].cells) {
    if (!cell.textColour) continue;
    attr_.SetTextColour(FromRgb(*cell.textColour));
    return &attr_;
  }
  return nullptr;
}

void CollabListView::OnSelection() {
  if (showing_) return;
  // A virtual list tells a range change once: the selection is read again row by row.
  for (long row = 0; row < GetItemCount(); ++row)
    logic_.SetSelected(static_cast<int>(row), GetItemState(row, wxLIST_STATE_SELECTED) != 0);
  if (handlers_.selectionChanged) handlers_.selectionChanged();
}

void CollabListView::OnMotion(wxMouseEvent& event) {
  event.Skip();
  int flags = 0;
  long column = -1;
  const long item = HitTest(event.GetPosition(), flags, &column);
  const ListCell* cell = Cell(item, column);
  const wxString tip = cell == nullptr ? wxString() : wxString::FromUTF8(cell->tooltip);
  if (GetToolTipText() != tip) SetToolTip(tip);
}

} // namespace vantrel::ui
