// The Item status page of the Options sheet (dialog 302): the project's list of item statuses
// with their type, permanent flag, colour and the number of items that hold each. The page
// edits a copy of the list, which reaches the document through ApplyToDocument after OK;
// Reset and Remove change the items at once (they ask first and cannot be undone), and Set as
// Default writes the list as the program's default statuses.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/document/document/definitions/row_type.h"
#include "app/ui/options/options_page.h"

namespace vantrel::ui {

inline constexpr int kItemStatusPageId = 302;
inline constexpr int kIdStatusList = 3620;
inline constexpr int kIdStatusAdd = 1025;
inline constexpr int kIdStatusEdit = 1113;
inline constexpr int kIdStatusRemove = 1246;
inline constexpr int kIdStatusReset = 1247;
inline constexpr int kIdStatusUp = 1235;
inline constexpr int kIdStatusDown = 1077;
// The list's context menu and its commands.
inline constexpr int kStatusMenuId = 61;
inline constexpr int kIdStatusMenuEdit = 2851;
inline constexpr int kIdStatusMenuRemove = 2338;
inline constexpr int kIdStatusMenuReset = 3655;
// The longest status name the page takes.
inline constexpr std::size_t kStatusNameLimit = 64;

// One row of the list: a status in display order.
struct StatusRow {
  int id = 0;
  std::string name;
  std::string type;
  std::optional<bool> permanent; // none: a system status, which has no box
  std::string permanentText;     // the box's state as the list shows it
  bool customColour = false;     // the colour differs from the status's default colour
  std::string colourText;        // the colour choice, or the colour as RGB with the debug keys
  Colour colour = 0;
  std::string count;
};

// The list of the page as its toolkit-free logic reaches it. The wx page implements it over
// its list control; the tests over plain rows.
class StatusListView {
 public:
  virtual ~StatusListView() = default;
  virtual void ShowRows(const std::vector<StatusRow>& rows) = 0;
  // The selected row; -1 when none.
  virtual int SelectedRow() const = 0;
  virtual void SelectRow(int row) = 0;
  // The colour dialog preset to the colour; nullopt on Cancel.
  virtual std::optional<Colour> ChooseColour(Colour initial) = 0;
};

// Which commands of the context menu are offered for the row.
struct StatusMenuState {
  bool edit = false;
  bool reset = false;
  bool remove = false;
};

// The two colour choices of a status: its default colour (0) and a custom one (1).
std::vector<std::string> StatusColourChoices();

// The name without its square brackets (a system status's name is shown in them).
std::string WithoutBrackets(const std::string& name);

class CTabItemStatus final : public OptionsPage {
 public:
  CTabItemStatus(PropertyPageBase& base, StatusListView& list);

  const StatusTypeList& Statuses() const { return statuses_; }
  const std::vector<StatusRow>& Rows() const { return rows_; }

  // The buttons and their context-menu twins.
  void Add();
  void Edit();
  void Reset();
  void Remove();
  void MoveUp() { Move(-1); }
  void MoveDown() { Move(1); }
  // The row's permanent box was clicked; a system status has none.
  void SetPermanent(int row, bool permanent);
  // The colour choice of the row: the default colour, or the colour dialog for a custom one.
  void ChooseColour(int row, bool custom);
  StatusMenuState MenuState(int row) const;
  // The selection changed.
  void OnChange() override;

  std::optional<PageRefusal> RefusedInput() const override { return std::nullopt; }
  std::optional<PageRefusal> RefusedOnLeave() const override { return std::nullopt; }
  void ApplyToDocument() override;
  void SetAsDefault() override;
  bool SetAsDefaultEnabled() const override;
  std::vector<PageTooltip> Tooltips() const override { return {}; }

 protected:
  void Load() override;
  void Save() override {}
  void UpdateControls() override;

 private:
  StatusType* Entry(int row);
  const StatusType* Entry(int row) const;
  void CountItems();
  void Fill();
  void Rebuild(std::vector<StatusType> types);
  // A name the page refuses, with its message; nullopt when the name may be used. `self` is
  // the id of the status being renamed (0 for a new one).
  std::optional<std::string> RefusedName(const std::string& name, int self) const;
  std::optional<std::string> AskName(const std::string& proposal) const;
  // Asks before the row's items return to the default status; resets them on OK.
  bool ResetItemsOf(int id, const std::string& name);
  void Move(int step);
  // The views of the kind (-1: every view) are updated, the document marked modified.
  void Changed(int viewKind, int hint);

  StatusListView& list_;
  StatusTypeList statuses_;
  std::vector<StatusRow> rows_;
  std::map<int, int> counts_;
};

} // namespace vantrel::ui
