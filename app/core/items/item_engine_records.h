#pragma once

// What the forecast driver hands the item when it asks for the engine records of one run,
// and the arrays the application owns for that run. The series record points into the
// item's own series and into these buffers, so the buffers must outlive the engine call.

#include <vector>

#include "vantrel/series_records.h"

namespace vantrel {

class CItem;

struct EngineRunRequest {
  int itemIndex = -1;                  // collection index; -1 for a working item
  int fitStart = 0;                    // absolute period of the first fitted value
  int nLen = 0;                        // fitted values
  int holdout = 0;                     // rolling-evaluation entries of the call
  int requestedFamily = 0;             // 0 expert selection
  int modelMode = 0;                   // sub-type handed to the family
  bool inheritsIndexes = false;        // an ancestor carries INDEXES
  int eventXSeas = -1;                 // extended-seasonality code of a smoothing model with events; -1 none
  const CItem* indexesGroup = nullptr; // the INDEXES group the driver was given, or null
  int indexesAncestorIndex = -1;       // index of the item's nearest INDEXES ancestor
  bool withDistribution = false;       // the run asks for the error distribution
};

// Arrays of one run the application allocates; the series record points into them.
struct EngineRunBuffers {
  std::vector<double> events;
  std::vector<double> weights;
  std::vector<double> analog; // values of the by-analogy model's analog series
  // Series 9 from the fit start to its capacity: the engine writes the seasonal indexes
  // here, as most models write none (CItem::StoreEngineIndexes takes them back).
  std::vector<double> indexes;
  sigmavalues sigma;
};

// Array length of an input array of the series record: the larger of nLen + horizon and
// nLen + 2 x holdout.
int TSeriesArrayLength(const tseries& series, int holdout);

// All history values equal after rounding to six decimals (fewer than two values count as
// constant).
bool IsConstantSeries(const double* values, int count);

} // namespace vantrel
