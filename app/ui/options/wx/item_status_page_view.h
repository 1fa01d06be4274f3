// The Item status page of the Options sheet on wx: the list of statuses (name, type,
// permanent, colour, count) with the boxes that change the selected status's permanent flag
// and colour under it, the buttons that add, edit, remove, reset and move statuses, the list's
// context menu and Set as Default. Its behaviour is CTabItemStatus.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/ui/dialogs/wx/property_sheet.h"
#include "app/ui/options/item_status_page.h"

class wxCheckBox;
class wxChoice;
class wxListCtrl;

namespace vantrel::ui {

// The boxes under the list for the selected status: permanent, and the colour choice.
inline constexpr int kIdStatusPermanent = 4011;
inline constexpr int kIdStatusColourLabel = 4012;
inline constexpr int kIdStatusColour = 4013;

class WxItemStatusPage final : public CVTPropertyPageEx, public StatusListView {
 public:
  WxItemStatusPage(wxWindow* parent, CScriptDoc& document);

  CTabItemStatus& Logic() const { return *logic_; }
  std::optional<PageRefusal> RefusedInput() const override { return logic_->RefusedInput(); }

  void ShowRows(const std::vector<StatusRow>& rows) override;
  int SelectedRow() const override;
  void SelectRow(int row) override;
  std::optional<Colour> ChooseColour(Colour initial) override;

 private:
  void Build();
  void Bind();
  // The boxes under the list show the selected row.
  void ShowSelected();
  void ShowMenu();
  wxListCtrl* list_ = nullptr;
  wxCheckBox* permanent_ = nullptr;
  wxChoice* colour_ = nullptr;
  std::vector<StatusRow> rows_;
  std::unique_ptr<CTabItemStatus> logic_;
};

} // namespace vantrel::ui
