// Feeds arbitrary bytes to the project snapshot reader (CScriptDoc::Serialize), with the
// items read as real item records. No input may crash, overrun or allocate beyond what its
// bytes can hold; a damaged file is an error result.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/document/script_doc.h"
#include "tests/app/core/items/item_test_support.h"

namespace {

using namespace vantrel;

// The item sequence as the hierarchy writes it: int32 count, then the item records.
class ItemRecords : public SnapshotItemSerializer {
 public:
  void StoreItems(platform::ArchiveWriter& archive, bool) override { archive.WriteInt32(0); }
  void LoadItems(platform::ArchiveReader& archive, bool, int version) override {
    items_.clear();
    const std::int32_t count = ReadSnapshotCount(archive, "items", 1);
    for (std::int32_t i = 0; i < count; ++i) {
      auto item = std::make_unique<CItem>(&doc_);
      item->LoadSnapshot(archive, version);
      items_.push_back(std::move(item));
    }
  }
  void LoadScriptLines(platform::ArchiveReader& archive, int) override {
    const std::int32_t count = ReadSnapshotCount(archive, "script lines", 1);
    for (std::int32_t i = 0; i < count; ++i) archive.ReadString();
  }
  void SplitHelpersFromMain() override {}
  void RebuildAfterLoad(int) override {}

 private:
  testing_support::FakeDocument doc_;
  std::vector<std::unique_ptr<CItem>> items_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CScriptDoc doc;
  doc.quiet = true;
  doc.ancillaryTypes = {"Cases"};
  doc.snapshotItems = std::make_shared<ItemRecords>();
  platform::ArchiveReader reader(std::span<const std::uint8_t>(data, size));
  std::string error;
  doc.Serialize(reader, error);
  return 0;
}
