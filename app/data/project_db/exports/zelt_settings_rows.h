// ZeltSettingsRows: the project's settings row and the override row labels.
//
// The settings row is the project's own: replacing it leaves other projects' rows alone.
// The row labels are keyed by row number alone and so shared by the database. The
// password is kept as its salted hash only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/password_hash.h"

namespace vantrel::data {

class CZeltDb;
class ZeltExportDocument;
class ZeltProjectDocument;

class ZeltSettingsRows {
 public:
  explicit ZeltSettingsRows(CZeltDb& db);
  ZeltSettingsRows(const ZeltSettingsRows&) = delete;
  ZeltSettingsRows& operator=(const ZeltSettingsRows&) = delete;

  [[nodiscard]] bool SaveSettings();
  [[nodiscard]] bool InsertSettingsRow();
  bool SettingsUnchanged();
  bool SettingEqualsInt(std::string_view column, int value);
  bool SettingEqualsDouble(std::string_view column, double value);
  [[nodiscard]] bool WriteRowLabels();
  // The stored text of a password hash ("" without a password), and back; nullopt for a
  // text that is no such hash (an older form).
  static std::string FormatPasswordDigest(const std::optional<platform::PasswordHash>& hash);
  static std::optional<platform::PasswordHash> ParsePasswordDigest(std::string_view text);

 private:
  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltExportDocument* exportDoc_;
};

} // namespace vantrel::data
