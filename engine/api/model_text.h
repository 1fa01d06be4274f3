// The model-specification texts of the fitted model records, as std::string.
#pragma once

#include <string>

#include "vantrel/ml_records.h"
#include "vantrel/model_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

// Each function takes its record by const reference and returns the text as a new string, so the
// text owns its characters and stays valid after the record is gone. SimpleMethodModelText works
// from a settings record.
std::string SmoothingModelText(const exsm& model, bool addExtended, bool extendedAsMain);
std::string ArimaModelText(const boxj& model);
std::string MovingAverageModelText(const _sma& model);
std::string DiscreteModelText(const _dscr& model);
std::string CrostonModelText(const crostonstats& model);
std::string SimpleMethodModelText(const settingsex& settings);
std::string BassModelText(const BASSDIFF& model);
std::string AnalogyModelText(const BYANLG& model);
std::string CurveModelText(const curvefitting& model);
std::string MachineLearningModelText(const MACHLEARNSET& set);

} // namespace vantrel
