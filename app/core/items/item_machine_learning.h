#pragma once

// What an item hands its machine-learning set before a run: the tuning, the holdout and
// the value arrays of the definition's helper variables and explanatory variables, and the
// functions over the item that prepare them (item_machine_learning.cpp).

#include <array>
#include <map>
#include <string>
#include <vector>

class MACHLEARNSET;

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

  bool operator==(const MlFeatureEntry&) const = default;
};

// Creates or resets the item's set, tunes it and hands it the value arrays of the
// definition's helper and explanatory variables (kept in `inputs` for the run).
void PrepareMachLearnSet(CItem& item, const MachLearnRunRequest& request, MachLearnInputs& inputs);
void AddHelperVariable(const CItem& item, const std::string& name, const MachLearnRunRequest& request,
                       int length, MachLearnInputs& inputs);
void AddExplanatoryVariable(const CItem& item, const std::string& name, const MachLearnRunRequest& request,
                            int length, MachLearnInputs& inputs);

// Drops what a finished forecast of the item leaves in its machine-learning set and space
// and that nothing after the forecast reads: the trained and warm-start boosters, and the
// trees and split statistics read from them. The model dump, which the project database
// saves, is packed (PackModelDump). A large project would otherwise hold a booster, a tree
// map and a dump of some 30 KB per item until it closes. A later run that reuses the kept
// model unpacks the dump, loads the booster from it and reads the trees again, as it does
// after the project is reopened.
void ReleaseMachLearnWorkspace(CItem& item);

// The set's model dump kept deflated in sModelDump itself, behind a mark no model text
// starts with, so that it lives, is copied and is reset with the set. Empty stays empty:
// whether the set has a dump reads the same packed or not. Only the engine run and the
// writers of the dump need the text: UnpackModelDump before the run, ModelDumpText for a
// writer.
void PackModelDump(MACHLEARNSET& set);
void UnpackModelDump(MACHLEARNSET& set);
bool IsModelDumpPacked(const MACHLEARNSET& set);
// The dump's text, packed or not.
std::string ModelDumpText(const MACHLEARNSET& set);

// A helper variable's value as the set takes it: a whole number (within 1e-9) rounded,
// anything else 0. -9999 (no value) stays.
double HelperVariableValue(double value);

} // namespace vantrel
