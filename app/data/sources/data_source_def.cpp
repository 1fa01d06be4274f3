#include "app/data/sources/data_source_def.h"

#include <filesystem>
#include <system_error>

namespace vantrel {

bool DataSourceDef::IsAvailable(const OdbcProbe& probe) const {
  if (path.empty()) {
    return false;
  }
  if (odbc) {
    return probe && probe(*this);
  }
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::vector<DataSourceDef> DataSourceList::GetSlotSources(DataSlot slot, bool activeOnly) const {
  std::vector<DataSourceDef> result;
  for (const DataSourceDef& source : sources) {
    if (source.slot == static_cast<int>(slot) && (source.active || !activeOnly)) {
      result.push_back(source);
    }
  }
  return result;
}

bool DataSourceList::HasSlot(DataSlot slot) const {
  for (const DataSourceDef& source : sources) {
    if (source.slot == static_cast<int>(slot)) {
      return true;
    }
  }
  return false;
}

} // namespace vantrel
