// Machine-learning records: the per-series settings and trained model (MACHLEARNSET), the
// working space of one run (MACHLEARNSPACE), its feature-map entries (MLFEATURE) and the
// tree nodes read back from the booster (MLTREENODE). Exported classes; C++ only.
#pragma once

#include <cfloat>
#include <map>
#include <string>
#include <vector>

#include "vantrel/vnt_api.h"

class _expert;

// Owns one XGBoost booster and frees it when reset or destroyed. A booster has one owner:
// a copy starts empty, so two records never free the same booster.
class VNT_API OwnedBooster {
 public:
  OwnedBooster() = default;
  explicit OwnedBooster(void* handle) : handle_(handle) {}
  OwnedBooster(const OwnedBooster&) {}
  OwnedBooster& operator=(const OwnedBooster& other);
  OwnedBooster(OwnedBooster&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  OwnedBooster& operator=(OwnedBooster&& other) noexcept;
  ~OwnedBooster() { reset(); }

  void* get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  // Frees the booster held (if any) and takes ownership of handle.
  void reset(void* handle = nullptr) noexcept;
  // Gives up ownership without freeing.
  void* release() noexcept {
    void* handle = handle_;
    handle_ = nullptr;
    return handle;
  }

 private:
  void* handle_ = nullptr;
};

// One feature column of the machine-learning matrices.
struct VNT_API MLFEATURE {
  int iKind = 0;     // 0 calendar or time, 1 lag, 2 moving average, 3 explanatory, 4 event
  int nParam = 0;    // lag or window length (kinds 1 and 2)
  int nCover = 0;    // sum of the split covers on this column (from the tree dump)
  int nSplits = 0;   // splits on this column in all trees
  int iSchedule = 0; // event schedule index (kind 4)
  int iExplVar = 0;  // explanatory variable index (kind 3)
  float fGain = 0;   // sum of the split gains on this column
  float fGainShare = 0;
  float fEventCode = 0; // the event code (kind 4)
  float fCoverShare = 0;
  float fSplitShare = 0;
  int nTextId = 0;       // application display-text number for the feature kind
  int nLagValue = -9999; // lag or window of a "Lag %d" / "Moving Average %d" column
  char szName[68] = {};  // at most 62 characters and a terminating zero
  std::string sDisplay;  // display text; empty when the engine creates the entry
};

// One node of a tree read from the booster's dump.
struct VNT_API MLTREENODE {
  int iSplit = -1;   // feature column split on; -1 in a leaf
  int iYes = -1;     // child when the value is below fSplitCondition; -1 in a leaf
  int iNo = -1;      // child otherwise; -1 in a leaf
  int iMissing = -1; // child when the value is missing; -1 in a leaf
  float fCover = 0;
  float fSplitCondition = 0; // 0 in a leaf
  float fValue = 0;          // leaf value, or the split gain in a split node
  float fGain = 0;           // split gain; 0 in a leaf
};

// A tree: node id -> node.
using MLTREE = std::map<int, MLTREENODE>;

// The machine-learning settings and trained model of one series. The caller keeps it
// between runs so a trained model can be reused. The lists and arrays of the caller
// (piLags, piMovingAverages, ppdExplVars, ppdEventSchedules) are borrowed, never freed.
class VNT_API MACHLEARNSET {
 public:
  // Defaults of every field, cDecimal from the current locale ('.' when it has none).
  MACHLEARNSET();

  // Every field back to its default except cDecimal, bSquaredError and sModelItem; the
  // boosters are released and the model dump emptied.
  void Reset();

  char cDecimal = '.'; // locale decimal point, replaced by '.' in booster parameters
  int nMaxNodes = 0;   // 2^(nMaxDepth + 1) - 1
  int nRounds = 40;
  int nRoundsUsed = 0;
  int nMaxDepth = 3;
  int nDepthUsed = 0;
  float fEta = 0.1F;
  float fSubSample = 1.0F;
  int bSquaredError = 1; // objective: 1 squared error, 0 Tweedie
  unsigned char bSeasonalLag = 1;
  unsigned char bCyclicalLag = 1;
  unsigned char bOnePeriodLag = 1;
  unsigned char bYear = 0;
  unsigned char bSeasonalPeriod = 1;
  unsigned char bCyclicalPeriod = 1;
  int* piLags = nullptr;
  int nLags = 0;
  unsigned char bCyclicalMovingAverage = 1;
  unsigned char bOneYearMovingAverage = 1;
  int* piMovingAverages = nullptr;
  int nMovingAverages = 0;
  int nFeatures = 0;
  int nEventFeatures = 0;
  double dSigma = 0;     // base error of the confidence limits
  double dSigmaBeta = 0; // growth of that error with the lead time
  int nTestPeriods = 0;
  int nParams = 0;
  int bOptimize = 1;  // search the tree depth
  int bOptimized = 0; // the search was done: nRoundsUsed and nDepthUsed are valid
  int nExplVars = 0;
  double** ppdExplVars = nullptr;
  int nEventSchedules = 0;
  double** ppdEventSchedules = nullptr;
  int nMinDepthTweedie = 1;
  int nMaxDepthTweedie = 2;
  int nMinDepthSquared = 1;
  int nMaxDepthSquared = 3;
  std::string sModelDump; // trained booster saved as JSON text
  int nLenAtFit = 0;      // series length when the kept model or its criterion was made
  double dMeanAtFit = 0;  // history mean at that time
  std::string sModelItem; // item the kept model was made for (UTF-8; set by the application)
  double dOosCrit = DBL_MAX;
  unsigned char bModelValid = 0;     // a trained model is kept and can forecast
  unsigned char bInvalidateOnly = 0; // on a model change clear only bModelValid
  OwnedBooster hWarmBooster;         // kept by the depth search for a warm start
  OwnedBooster hBooster;             // last training, or loaded from sModelDump
};

// The working space of one machine-learning run.
class VNT_API MACHLEARNSPACE {
 public:
  // Empties the feature map and the trees.
  void Reset();
  // Reset, then nMaxNodes = 2^(nMaxDepth + 1) - 1 and fSubSample 1 in pSet (when held), and
  // one empty feature entry per column 0 .. features - 1.
  void Init(int features);
  // Reads the booster's trees (from its saved model) into vecTrees and the split statistics
  // of mapFeatures. Returns the booster's tree count, -1 when the model could not be saved
  // or read (vecTrees is then empty).
  int DumpTrees(void* booster);
  // Sets the booster parameters of the set and the objective chosen from the expert record;
  // writes the set's bSquaredError. Returns false when the booster refused a parameter.
  bool SetBoosterParams(void* booster, MACHLEARNSET* set, const _expert& expert) const;
  // Gain share of "Level Shifts" and of the seasonal and cyclical columns (0 without gains).
  double GetInterventionGain();
  double GetSeasonalGain();

  MACHLEARNSET* pSet = nullptr;         // borrowed for the run
  std::map<int, MLFEATURE> mapFeatures; // column index -> feature
  std::vector<MLTREE> vecTrees;         // one tree per boosting round
  int nThreads = 0;                     // booster threads, 1 to 63; any other value runs one
};
