#pragma once

// The forecast block of an item's snapshot record: the model record (with the parameters of
// its family and, for machine learning, the trained set's block), the fit statistics, the
// smoothing state, the expert record and the rolling-evaluation records. Loading checks
// every count against the bytes left and throws platform::ArchiveEndOfFile on a damaged
// record.

#include <map>
#include <memory>

#include "app/core/items/item_machine_learning.h"
#include "platform/archive/binary_archive.h"
#include "vantrel/expert_record.h"
#include "vantrel/ml_records.h"
#include "vantrel/model_records.h"

namespace vantrel {

class CItem;
class CModel;

void StoreExSmRecord(platform::ArchiveWriter& out, const exsm& record);
// bConstLevel is stored from version 90; older records take 0.
void LoadExSmRecord(platform::ArchiveReader& in, exsm& record, int version);
void StoreBoxJRecord(platform::ArchiveWriter& out, const boxj& record);
void LoadBoxJRecord(platform::ArchiveReader& in, boxj& record);

void StoreExpert(platform::ArchiveWriter& out, const _expert& record);
// Before version 90 the constant-level fields take 0, 0, the largest finite double and 0;
// before version 106 the ten later fields keep the record's defaults.
void LoadExpert(platform::ArchiveReader& in, _expert& record, int version);

// The machine-learning block: whether a set is kept (a byte from version 107; older records
// always hold one), five of its settings and the feature descriptions.
void StoreMachLearnBlock(platform::ArchiveWriter& out, const MACHLEARNSET* set,
                         const std::map<int, MlFeatureEntry>& features);
void LoadMachLearnBlock(platform::ArchiveReader& in, int version, std::unique_ptr<MACHLEARNSET>& set,
                        std::map<int, MlFeatureEntry>& features);

struct ModelRecordHeader {
  bool present = false;
  int type = 0;
  int subType = 0;
};

// The model record of the model (null: the present flag 0 alone).
void StoreModelRecord(platform::ArchiveWriter& out, const CModel* model, const MACHLEARNSET* set,
                      const std::map<int, MlFeatureEntry>& features);
// The present flag, and when set the type and sub-type.
ModelRecordHeader LoadModelRecordHeader(platform::ArchiveReader& in);
// The rest of the record of the stored type into the model (null: read and dropped).
void LoadModelRecordBody(platform::ArchiveReader& in, int version, int type, CModel* model,
                         std::unique_ptr<MACHLEARNSET>& set, std::map<int, MlFeatureEntry>& features);

// Whether the record holds a forecast block: the item is fitted, or the project forecasts
// new products and the item has an adjusted forecast.
bool HasForecastBlock(const CItem& item);
void StoreForecastBlock(platform::ArchiveWriter& out, const CItem& item);
// Reads a block and drops it (to check that one is there).
void SkipForecastBlock(platform::ArchiveReader& in, int version);
// Reads the block into the item, repairing a model whose type no longer matches the line.
void LoadForecastBlock(platform::ArchiveReader& in, CItem& item, int version);

} // namespace vantrel
