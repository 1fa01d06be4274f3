// An archive database opened through its connect string for an archived-forecast import
// into the open project's database.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/data/imports/archived_forecasts.h"

namespace vantrel::platform {
class OdbcConnection;
}
namespace vantrel::data {
class CZeltDb;
}

namespace vantrel::app {

// A connection to another project database through its connect string, asking through the
// project's prompt; null when there is no driver manager or it does not open.
std::unique_ptr<platform::OdbcConnection> OpenArchiveConnection(data::CZeltDb& project,
                                                                const std::string& connectString);

class ZeltArchiveSource final : public ArchiveSource {
 public:
  // Null when the database does not open or lacks the archive tables (the export table
  // with its columns, the items and the statistics); the project's database is borrowed.
  static std::unique_ptr<ZeltArchiveSource> Open(data::CZeltDb& project, const std::string& connectString);
  ~ZeltArchiveSource() override;

  int FirstOrigin() override;
  int LastOrigin() override;
  std::string DatabaseFileName() const override;
  bool ImportForecasts(int from, int to, int& matched, int& unmatched) override;
  bool ReadExternalItems(std::map<std::vector<std::string>, std::string>& items) override;

 private:
  ZeltArchiveSource(data::CZeltDb& project, std::unique_ptr<platform::OdbcConnection> connection);

  data::CZeltDb& project_;
  std::unique_ptr<platform::OdbcConnection> connection_;
  std::unique_ptr<data::CZeltDb> archive_;
};

} // namespace vantrel::app
