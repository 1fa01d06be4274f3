// The event codes dialog's logic: the project's event codes with their descriptions, listed,
// added or renamed, removed and committed. It edits its caller's map in place; a snapshot taken
// at the start and at each commit marks the rows still pending, enables Commit and is what Exit
// puts back when the planner drops the changes. Committing makes the map the project's, which
// removes the dropped codes' events from every schedule.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

inline constexpr int kEventCodeDialogId = 132;
inline constexpr int kEventCodeHighest = 10000;
inline constexpr std::size_t kEventCodeLongestDescription = 255;

struct EventCodeRow {
  double code = 0.0;
  std::string codeText;
  std::string description;
  std::string status; // "Pending" until the next commit, else empty
};

class CEventCodeDlg {
 public:
  using CodeMap = std::map<double, std::string>;

  // With code 0 the dialog proposes a new code, one above the highest of the map (1 for an
  // empty map); with another code it shows that code of the map.
  CEventCodeDlg(CScriptDoc& doc, CodeMap& codes, std::set<double> activeCodes, double code);

  // Run after each commit (the event window refills its list then).
  void SetAfterCommit(std::function<void()> afterCommit) { afterCommit_ = std::move(afterCommit); }

  const std::string& CodeText() const { return codeText_; }
  const std::string& DescriptionText() const { return descriptionText_; }
  const std::vector<EventCodeRow>& Rows() const { return rows_; }
  int SelectedRow() const { return selected_; }
  // The up-down's position: the typed code as a whole number inside its range.
  int StepPosition() const;
  bool CanRemove() const { return selected_ > 0; }
  bool CanCommit() const { return *codes_ != snapshot_; }

  // The code typed: the pair still on screen is settled first, then the code's description
  // is shown and its row selected.
  void EditCode(const std::string& text);
  // A description longer than kEventCodeLongestDescription bytes is cut there.
  void EditDescription(const std::string& text);
  // Stores the pair; false (with the message shown) for a code that is refused. The code then
  // steps to the next one.
  bool Add();
  // Removes the selected code; a code in use asks first.
  void Remove();
  void SelectRow(int row);
  void Commit();
  // Whether the dialog may close; changes not committed are asked about.
  [[nodiscard]] bool Exit();

 private:
  bool WholeOnly() const;
  // The typed code as a number, or nullopt (with the message shown when `tell`) when it is
  // no number, outside 0..10000 or, under the whole-number rule, not whole.
  std::optional<double> TypedCode(bool tell) const;
  bool IsPending() const;
  // Asks about the pending pair; true when it was stored.
  bool AskAboutPending();
  void Apply();
  void Fill();
  void SelectCode(double code);
  void Tell(int stringId) const;

  CScriptDoc& doc_;
  CodeMap* codes_;
  CodeMap snapshot_;
  std::set<double> activeCodes_;
  std::string codeText_;
  std::string descriptionText_;
  std::vector<EventCodeRow> rows_;
  int selected_ = -1;
  std::function<void()> afterCommit_;
};

} // namespace vantrel::ui
