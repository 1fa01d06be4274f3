// The out-of-sample contest of expert selection: which candidates the analysis result and
// the settings plan, their rolling evaluation on the history less the holdout, and the
// candidate table whose first entry decides.
#pragma once

#include <map>
#include <vector>

#include "engine/models/expert/expert_select.h"

namespace vantrel {

// The candidates a contest runs.
struct ExpertPlan {
  bool contest = false; // false: the analysis result stands
  bool croston = false;
  bool discrete = false;
  bool boxJenkins = false;
  bool smoothing = false;
  bool constLevel = false;
  bool seasSimp = false;
};

// What the plan depends on besides the analysis result.
struct ExpertTerms {
  bool machineLearning = false; // a machine-learning candidate exists
  bool quick = false;
  bool constLevel = false;    // seasonal, trying the constant level, more than two cycles
  bool oosCroston = false;    // seasonal, trying the constant level, Croston tested out of sample
  bool expOOSCroston = false; // the settings' switch for testing Croston out of sample
  bool seasSimp = false;      // seasonal simplification may join a smoothing candidate
};

// The contest for analysis result `ruled`; plan.contest false means the result stands.
ExpertPlan PlanExpertContest(int ruled, const ExpertTerms& terms);

// One entry of the candidate table.
struct ExpertEntry {
  int family = 0;
  bool constLevel = false;
  bool seasSimp = false;
};

// Criterion -> candidate, ascending. Assigning at an existing criterion replaces its entry,
// so of two candidates with exactly equal criteria the later one wins. A criterion that is
// not a number is never entered.
class ExpertTable {
 public:
  void Enter(double criterion, ExpertEntry entry);
  bool Empty() const { return entries_.empty(); }
  const ExpertEntry& Winner() const { return entries_.begin()->second; }

 private:
  std::map<double, ExpertEntry> entries_;
};

class ExpertContest {
 public:
  ExpertContest(RunContext& context, const ExpertFitters& fitters, _expert& expert, const double* history,
                const tseries* series, int n, int total, int ppc);
  // Runs the contest the analysis result asks for and returns the family.
  int Run(int ruled, bool quick);

 private:
  enum Block { kSmoothingBlock = 0, kBoxJenkinsBlock, kConstLevelBlock, kCrostonBlock, kDiscreteBlock };

  // The fit of one candidate into the scratch outputs and the block's rolling entries.
  FamilyFit MakeFit(Block block, TransformSpec& transform);
  double Score(Block block);
  bool Allocate();
  // Each returns false when the selection ends with that family at once.
  bool RunCroston();
  bool RunDiscrete();
  void RunBoxJenkins();
  void RunSmoothing();
  void RunConstLevel();
  void RunSeasSimp();
  int Decide();
  double RunPower() const;

  RunContext& context_;
  const ExpertFitters& fitters_;
  _expert& expert_;
  const double* history_;
  const tseries* series_;
  int n_;
  int total_;
  int ppc_;
  int h_ = 0;
  int m_ = 0;
  ExpertPlan plan_;
  ExpertTable table_;
  std::vector<rollstat> blocks_;
  std::vector<double> scratch_;
  stdstat scratchStats_;
  exsm plainModel_;      // E1
  exsm constLevelModel_; // E2
  exsm seasSimpModel_;
  bool ranCroston_ = false;
  bool ranDiscrete_ = false;
  double crostonBic_ = 0.0;
  double discreteBic_ = 0.0;
};

} // namespace vantrel
