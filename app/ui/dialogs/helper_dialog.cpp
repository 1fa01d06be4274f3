#include "app/ui/dialogs/helper_dialog.h"

#include <utility>

#include "platform/strings/string_table.h"

namespace vantrel::ui {

CHelperDlg::CHelperDlg(int captionId, std::vector<Dialogs::ListRow> rows, bool removable)
    : captionId_(captionId), rows_(std::move(rows)), removable_(removable) {
  shown_.reserve(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) shown_.push_back(static_cast<int>(i));
}

std::string CHelperDlg::Caption() const { return platform::GetResourceString(captionId_); }

void CHelperDlg::OnSelectionChanged(int position) {
  result_ = position >= 0 && position < static_cast<int>(shown_.size())
                ? shown_[static_cast<std::size_t>(position)]
                : -1;
}

void CHelperDlg::OnRemove() {
  if (!RemoveEnabled()) return;
  std::erase(shown_, result_);
  result_ = -1;
}

std::string CHelperDlg::TooltipAt(int position, int pointerX, int textWidth) const {
  if (position < 0 || position >= static_cast<int>(shown_.size())) return {};
  if (pointerX < 0 || pointerX > textWidth) return {};
  return rows_[static_cast<std::size_t>(shown_[static_cast<std::size_t>(position)])].description;
}

} // namespace vantrel::ui
