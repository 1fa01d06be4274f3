#pragma once

// What an item hands its machine-learning set before a run: the tuning, the holdout and
// the value arrays of the definition's helper variables and explanatory variables, and the
// functions over the item that prepare them (item_machine_learning.cpp).

#include <array>
#include <map>
#include <string>
#include <vector>

namespace vantrel {

class CItem;

// The driver's side of one machine-learning run.
struct MachLearnRunRequest {
  int itemIndex = -1;
  int fitStart = 0; // absolute period of the first fitted value
  int nLen = 0;     // fitted values
  int holdout = 0;
  bool retrain = false; // the kept model no longer fits the item: the set starts afresh
  // The document's explanatory-variable rows by name (the row index of the item's
  // explanatory rows).
  std::map<std::string, int> explanatoryRows;
};

// The arrays the set borrows for the run; they must outlive it.
struct MachLearnInputs {
  std::vector<std::vector<double>> helperValues;
  std::vector<std::vector<double>> explanatoryValues;
  std::vector<double*> helperRows;
  std::vector<double*> explanatoryRows;
  // The names by index, for the feature descriptions after the run.
  std::vector<std::string> helperNames;
  std::vector<std::string> explanatoryNames;
};

// One machine-learning feature of the last fit.
struct MlFeatureEntry {
  std::string narrowName; // at most 63 characters
  std::string wideName;
  int nA = 0;
  int nB = 0;
  std::array<float, 4> values{};
};

// Creates or resets the item's set, tunes it and hands it the value arrays of the
// definition's helper and explanatory variables (kept in `inputs` for the run).
void PrepareMachLearnSet(CItem& item, const MachLearnRunRequest& request, MachLearnInputs& inputs);
void AddHelperVariable(const CItem& item, const std::string& name, const MachLearnRunRequest& request,
                       int length, MachLearnInputs& inputs);
void AddExplanatoryVariable(const CItem& item, const std::string& name, const MachLearnRunRequest& request,
                            int length, MachLearnInputs& inputs);

// A helper variable's value as the set takes it: a whole number (within 1e-9) rounded,
// anything else 0. -9999 (no value) stays.
double HelperVariableValue(double value);

} // namespace vantrel
