// Feeds arbitrary bytes to the snapshot readers: the engine records of the forecast block,
// the model record with its family parameters and machine-learning block, the whole block
// and the whole item record. No input may crash, overrun or allocate beyond what its bytes
// can hold; a damaged record fails with the archive error, one with a calendar value or
// period outside its range with the snapshot value error. The first byte picks the reader
// (and, for the item record, whether the project forecasts new products), the second the
// file version (50 to 108); the rest is the record.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/item_snapshot.h"
#include "app/core/items/item_snapshot_block.h"
#include "app/core/items/item_snapshot_records.h"
#include "app/core/items/model.h"
#include "tests/app/core/items/item_test_support.h"

namespace {

using namespace vantrel;

void LoadModelRecord(platform::ArchiveReader& in, int version) {
  const ModelRecordHeader header = LoadModelRecordHeader(in);
  if (!header.present) return;
  std::unique_ptr<CModel> model = CreateModel(header.type, header.subType);
  std::unique_ptr<MACHLEARNSET> set;
  std::map<int, MlFeatureEntry> features;
  LoadModelRecordBody(in, version, header.type, model.get(), set, features);
}

void LoadItemRecord(platform::ArchiveReader& in, int version, bool newProducts) {
  static testing_support::FakeDocument doc;
  doc.messages.clear();
  doc.options.NewProductsForecasting = newProducts ? 1 : 0;
  doc.options.Outliers.Logic = 1;
  CItem item(&doc);
  LoadSnapshot(item, in, version);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int version = 50 + data[1] % 59;
  platform::ArchiveReader in(std::span<const std::uint8_t>(data + 2, size - 2));
  try {
    switch (data[0] % 9) {
      case 0: {
        stdstat stat;
        LoadStdStat(in, stat, version);
        break;
      }
      case 1: {
        smstate state;
        LoadSmState(in, state);
        break;
      }
      case 2: {
        std::vector<rollstat> stats;
        LoadRollStats(in, stats, version);
        break;
      }
      case 3: {
        _expert expert;
        LoadExpert(in, expert, version);
        break;
      }
      case 4:
        LoadModelRecord(in, version);
        break;
      case 5: {
        std::unique_ptr<MACHLEARNSET> set;
        std::map<int, MlFeatureEntry> features;
        LoadMachLearnBlock(in, version, set, features);
        break;
      }
      case 6:
        SkipForecastBlock(in, version);
        break;
      default:
        LoadItemRecord(in, version, data[0] % 9 == 8);
        break;
    }
  } catch (const platform::ArchiveEndOfFile&) {
    // A damaged record is refused; that is the expected outcome for most inputs.
  } catch (const SnapshotValueError&) {
    // So is a record whose calendar or periods lie outside their ranges.
  }
  return 0;
}
