// CUpdateInfo: one update check's reply from the update server and what it lists. The reply is
// an XML document: the root productFamilies, one child per product family with the attribute
// prodType, and in the family of this build one child per build with the attributes buildNo,
// dateInit and dateLast, whose children's texts are the build's notes. A reply that is not
// such a document lists nothing, so no update is ever offered from garbage.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/about/version_number.h"
#include "platform/version/product_family.h"

namespace vantrel::ui {

// The product type this build asks for and the families of a reply are matched against.
inline constexpr int kUpdateProductType = platform::kProgramProductCode;
// The most of a reply that is read; the rest is dropped, and a reply cut so is no XML.
inline constexpr std::size_t kMaxReplyBytes = 1 << 20;
// The deepest nesting of elements a reply may have.
inline constexpr int kMaxReplyDepth = 16;

class CUpdateInfo {
 public:
  // The raw reply as received: kept up to its first empty line (the server's end of data),
  // lines joined by "\r\n" and the cut line too, at most kMaxReplyBytes. Sets Received.
  void SetReply(std::string_view raw);
  // Fills Entries from the reply: one entry per build of every family whose prodType is the
  // product type, in document order. Always true.
  bool ParseReply();
  // The newest entry: an entry replaces the choice so far when it is neither the same nor
  // older, so the first of equal newest entries wins. Without entries, the running program.
  CVersionNumber GetLatestEntry() const;

  int productType = kUpdateProductType;
  bool quiet = false;
  std::string currentVersion;
  std::string reply;
  std::vector<CVersionNumber> entries;
  bool received = false;
};

// A date of the reply: "YYYY-MM-DD" or "M/D/YYYY", optionally followed by " hh:mm[:ss]"; the
// day count (days since 1899-12-30), invalid for anything else and for the year 0.
VersionDate ParseReplyDate(std::string_view text);

// Whether the latest entry is newer than the running version: greater by number, or the same
// number with a later build date.
bool IsNewerVersion(const CVersionNumber& current, const CVersionNumber& latest);

} // namespace vantrel::ui
