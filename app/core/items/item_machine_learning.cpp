// The inputs of an item's machine-learning run: the set, its tuning and the value arrays of
// the definition's helper and explanatory variables.

#include "app/core/items/item_machine_learning.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_engine_records.h"
#include "app/core/items/model.h"
#include "app/core/items/model_definitions.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/string_helpers.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/zip/packed_text.h"

namespace vantrel {

namespace {

// Builds the input arrays for an item's machine-learning run and keeps the model dump of its set
// small between runs. PrepareMachLearnSet creates or resets the set, tunes it, and has the two Add
// functions append one array per variable to the caller's inputs; the set then borrows raw
// pointers into those arrays. After a forecast, ReleaseMachLearnWorkspace drops the boosters and
// trees and deflates the dump in place. The dump field therefore holds either plain or packed
// text, and readers tell them apart by the leading mark.
constexpr double kNoValue = -9999.0;

// The map's values from `first` on, `count` of them, -9999 where it has none.
std::vector<double> ValuesFrom(const PeriodMap& values, int first, int count) {
  // Starting from a filled array means gaps need no handling below. With first 25, count 4 and a
  // map holding periods 26 and 30, slot 1 gets the value of period 26, the other slots stay -9999
  // and period 30 is ignored. A negative count gives an empty array.
  std::vector<double> out(static_cast<std::size_t>(std::max(count, 0)), kNoValue);
  for (int j = 0; j < count; ++j) {
    const auto found = values.find(first + j);
    if (found != values.end()) out[static_cast<std::size_t>(j)] = found->second;
  }
  return out;
}

// A packed dump: the mark, the text's length in 8 bytes, then the deflated text. A model
// text is JSON or binary JSON and starts with '{'.
constexpr std::string_view kPackedDumpMark{"\x01packed model\x01"};

// Requires a dump that passed IsModelDumpPacked, because the 8 bytes are read unchecked. They are
// copied out with memcpy since they follow a 14-byte mark and need not be aligned; the byte order
// is the machine's own, as PackModelDump wrote it.
std::size_t PackedTextLength(const std::string& dump) {
  std::uint64_t length = 0;
  std::memcpy(&length, dump.data() + kPackedDumpMark.size(), sizeof length);
  return static_cast<std::size_t>(length);
}

std::string_view PackedBytes(const std::string& dump) {
  return std::string_view(dump).substr(kPackedDumpMark.size() + sizeof(std::uint64_t));
}

} // namespace

bool IsModelDumpPacked(const MACHLEARNSET& set) {
  // The size test guarantees the full 22-byte header, mark plus length, so the readers above
  // cannot run past the end of a short dump.
  return set.sModelDump.size() >= kPackedDumpMark.size() + sizeof(std::uint64_t) &&
         std::string_view(set.sModelDump).starts_with(kPackedDumpMark);
}

void PackModelDump(MACHLEARNSET& set) {
  // Packing twice would bury the mark inside deflated data, and one unpack would then yield a
  // packed dump instead of model text. This check makes repeated calls harmless.
  if (set.sModelDump.empty() || IsModelDumpPacked(set)) return;
  const std::uint64_t length = set.sModelDump.size();
  const std::string packed = platform::DeflateText(set.sModelDump);
  std::string dump;
  dump.reserve(kPackedDumpMark.size() + sizeof length + packed.size());
  dump.append(kPackedDumpMark);
  dump.append(reinterpret_cast<const char*>(&length), sizeof length);
  dump.append(packed);
  set.sModelDump = std::move(dump);
}

void UnpackModelDump(MACHLEARNSET& set) {
  // ModelDumpText returns a new string, so the views into the old dump are finished with before
  // the assignment replaces it.
  if (IsModelDumpPacked(set)) set.sModelDump = ModelDumpText(set);
}

std::string ModelDumpText(const MACHLEARNSET& set) {
  if (!IsModelDumpPacked(set)) return set.sModelDump;
  return platform::InflateText(PackedBytes(set.sModelDump), PackedTextLength(set.sModelDump));
}

double HelperVariableValue(double value) {
  const double rounded = std::round(value);
  // A tiny remainder counts as rounding noise: 2.0000000001 becomes 2, while 2.5 becomes 0 rather
  // than 2 or 3.
  return std::fabs(value - rounded) > 1e-9 ? 0.0 : rounded;
}

void ReleaseMachLearnWorkspace(CItem& item) {
  if (item.mlSet != nullptr) {
    item.mlSet->hWarmBooster.reset();
    item.mlSet->hBooster.reset();
    PackModelDump(*item.mlSet);
  }
  // Swapping with an empty temporary gives the vector's memory back; clear() would keep its
  // capacity for as long as the item lives.
  std::vector<MLTREE>().swap(item.mlSpace.vecTrees);
  std::map<int, MLFEATURE>().swap(item.mlSpace.mapFeatures);
}

void PrepareMachLearnSet(CItem& item, const MachLearnRunRequest& request, MachLearnInputs& inputs) {
  const _inivalex& o = *item.pOptions;
  const CModelMachLearn* model = item.GetMachLearnModel();
  const MachLearnModelDef* definition = item.GetMachLearnDefinition();
  if (definition == nullptr && model == nullptr) {
    item.pDoc->AddMessage(
        request.itemIndex, platform::kIdsCannotFitModel,
        app::ReplaceFirst(platform::GetResourceString(platform::kIdsCannotFitModel), "%s", ""));
  }
  if (!item.mlSet) {
    item.mlSet = std::make_unique<MACHLEARNSET>();
  } else if (request.retrain) {
    item.mlSet->Reset();
  }
  // The space holds a plain pointer to the set the item owns, so it is renewed here in case the
  // set was just created.
  item.mlSpace.pSet = item.mlSet.get();
  MACHLEARNSET& set = *item.mlSet;
  // Optimize 0 in the definition means its own iterations and depth are to be used as given.
  const bool ownTuning = definition != nullptr && definition->Optimize == 0;
  // A set that is already optimized keeps its rounds and depth for the next run, unless the
  // definition fixes them; otherwise the project's defaults go in.
  if (set.bOptimized == 0 || ownTuning) {
    set.nRounds = ownTuning ? definition->Iterations : o.MachLearnIter;
    set.nMaxDepth = ownTuning ? definition->MaxDepth : o.MachLearnMaxDepth;
    set.bSeasonalLag = 1;
    set.bCyclicalLag = 1;
    set.bOptimize = definition != nullptr ? definition->Optimize : 1;
  }

  inputs = MachLearnInputs{};
  tseries window;
  window.nLen = request.nLen;
  window.nHorizon = item.GetHorizon();
  // One length serves both kinds of variable, so slot j means period fitStart + j in each array.
  const int length = TSeriesArrayLength(window, request.holdout);
  if (definition != nullptr) {
    for (const std::string& name : definition->eventNames)
      AddHelperVariable(item, name, request, length, inputs);
    for (const std::string& name : definition->explanatoryNames)
      AddExplanatoryVariable(item, name, request, length, inputs);
  }
  // The row pointers refer to the buffers of the inner vectors. Resizing those vectors, or copying
  // the inputs and dropping the original, would leave the set with dangling pointers.
  for (auto& values : inputs.helperValues) inputs.helperRows.push_back(values.data());
  for (auto& values : inputs.explanatoryValues) inputs.explanatoryRows.push_back(values.data());
  set.ppdEventSchedules = inputs.helperRows.empty() ? nullptr : inputs.helperRows.data();
  set.nEventSchedules = static_cast<int>(inputs.helperRows.size());
  set.ppdExplVars = inputs.explanatoryRows.empty() ? nullptr : inputs.explanatoryRows.data();
  set.nExplVars = static_cast<int>(inputs.explanatoryRows.size());
  set.nTestPeriods = request.holdout;
  set.nMinDepthTweedie = o.MachLearnEngineParams[0];
  set.nMaxDepthTweedie = o.MachLearnEngineParams[1];
  set.nMinDepthSquared = o.MachLearnEngineParams[2];
  set.nMaxDepthSquared = o.MachLearnEngineParams[3];
  set.sModelItem = item.line.szName;
}

void AddHelperVariable(const CItem& item, const std::string& name, const MachLearnRunRequest& request,
                       int length, MachLearnInputs& inputs) {
  const CItem* helper = item.pDoc->FindHelperItem(name);
  // An unknown name is passed over without a message. Indexes therefore follow the variables
  // actually added, not the definition's list, which is why values and names are appended
  // together.
  if (helper == nullptr) return;
  if (helper->series[kSeriesHistory]->m_nCount == 0) {
    item.pDoc->AddMessage(request.itemIndex, 0, "Warning - helper variable " + name + " is not valid");
    return;
  }
  std::vector<double> values(static_cast<std::size_t>(std::max(length, 0)), kNoValue);
  for (int j = 0; j < length; ++j) {
    const int period = request.fitStart + j;
    if (helper->HasHistoryOrSeriesValue(kSeriesAdjusted, period))
      values[static_cast<std::size_t>(j)] =
          HelperVariableValue(helper->GetHistoryOrSeriesValue(kSeriesAdjusted, period, true));
  }
  inputs.helperValues.push_back(std::move(values));
  inputs.helperNames.push_back(name);
}

void AddExplanatoryVariable(const CItem& item, const std::string& name, const MachLearnRunRequest& request,
                            int length, MachLearnInputs& inputs) {
  PeriodMap values;
  // A helper item takes precedence over a document row of the same name.
  if (const CItem* helper = item.pDoc->FindHelperItem(name)) {
    if (helper->series[kSeriesHistory]->m_nCount == 0) {
      item.pDoc->AddMessage(request.itemIndex, 0, "Warning - helper variable " + name + " is not valid");
      return;
    }
    // This copies the helper's own history, without mapped history or forecast, so periods after
    // its last history value become -9999 in the array.
    helper->CopyHistoryToMap(values, 1.0);
  } else if (const auto row = request.explanatoryRows.find(name); row != request.explanatoryRows.end()) {
    const RowValueMap& rows = item.explanatoryRows.Read();
    const auto found = rows.find(row->second);
    // An item without this row gets no array, whereas a row that exists but has no values in the
    // window is still added, filled with -9999.
    if (found == rows.end()) return;
    values = found->second;
  } else {
    return;
  }
  inputs.explanatoryValues.push_back(ValuesFrom(values, request.fitStart, length));
  inputs.explanatoryNames.push_back(name);
}

} // namespace vantrel
