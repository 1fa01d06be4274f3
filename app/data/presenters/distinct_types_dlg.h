// CDistinctTypesDlg: the logic of the dialog that offers the project's distinct type names
// with a check box on each line and hands back the names the user ticked, in the order of
// the offered list.
#pragma once

#include <string>
#include <vector>

namespace vantrel::data {

class CDistinctTypesDlg {
 public:
  // The offered names are borrowed; the caller keeps them alive while the dialog runs.
  explicit CDistinctTypesDlg(const std::vector<std::string>& offered);

  // The lines of the check list, one per offered name in the order given (never sorted).
  const std::vector<std::string>& Lines() const { return offered_; }
  // Ticks or clears line i; lines outside the list are ignored.
  void SetCheck(int line, bool checked);
  bool GetCheck(int line) const;
  // Collects the ticked lines, first to last, into the names chosen.
  void OnOK();
  const std::vector<std::string>& Chosen() const { return chosen_; }

 private:
  const std::vector<std::string>& offered_;
  std::vector<bool> checked_;
  std::vector<std::string> chosen_;
};

} // namespace vantrel::data
