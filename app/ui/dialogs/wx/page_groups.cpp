/*
 * Builds a page's layout in two stages: AddGroup fills column sizers, creating them on demand, and
 * Finish joins them with the button row. Finish comes last, since only it attaches the columns to
 * the page.
 */
#include "app/ui/dialogs/wx/page_groups.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include <cstddef>

#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {

PageGroups::PageGroups(wxWindow& page, int gap)
    : page_(page), gap_(gap), columns_(new wxBoxSizer(wxHORIZONTAL)) {}

wxStaticBoxSizer& PageGroups::AddGroup(int dialog, int labelId, int column) {
  // Columns may be asked for in any order: a first group in column 2 also creates 0 and 1, which
  // share the width equally.
  while (columnSizers_.size() <= static_cast<std::size_t>(column)) {
    columnSizers_.push_back(new wxBoxSizer(wxVERTICAL));
    columns_->Add(columnSizers_.back(), 1, wxEXPAND | wxALL, gap_);
  }
  auto* box = new wxStaticBoxSizer(wxVERTICAL, &page_, DialogLabel(dialog, labelId));
  box->GetStaticBox()->SetName(ControlName(labelId));
  columnSizers_[static_cast<std::size_t>(column)]->Add(box, 0, wxEXPAND | wxBOTTOM, gap_);
  return *box;
}

void PageGroups::Finish(const std::vector<wxWindow*>& buttons) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddStretchSpacer();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    row->Add(buttons[i], 0, i + 1 < buttons.size() ? wxRIGHT : 0, gap_);
  auto* page = new wxBoxSizer(wxVERTICAL);
  page->Add(columns_, 1, wxEXPAND);
  page->Add(row, 0, wxEXPAND | wxALL, gap_);
  page_.SetSizer(page);
}

} // namespace vantrel::ui
