/*
 * Fills a CLine either from a data-source definition or from a version-50 archive record, and
 * loads whole lists of such records. Both routes set the text of the embedded line, take its
 * indent and parse it, so its parsed fields match its text. A record's items are read into the
 * first collection; for an enabled item line, ConvertAfterReading then splits them over both
 * collections and gives the active end items their paths. Counts from the archive pass through
 * ReadCount before they size or drive anything.
 */
#include "app/core/items/script_lines.h"

#include <atomic>
#include <filesystem>
#include <stdexcept>

#include "app/core/items/item_queries.h"
#include "app/core/utilities/script_line_helpers.h"

namespace vantrel {

namespace {

// Atomic, so lines made on different threads still get distinct serials. fetch_add returns the old
// value, hence the + 1 in the constructors: the first line gets 1.
std::atomic<int> g_nextLineSerial{0};

// Smallest record sizes: a string takes at least its length byte, a line record at least a
// byte, three ints, three strings and two counts.
constexpr size_t kMinStringBytes = 1;
constexpr size_t kMinItemBytes = 1;
// This comes to 20 bytes, so 100 bytes left allow a count of at most 5 lines.
constexpr size_t kMinLineBytes = 1 + 4 + 3 * kMinStringBytes + 4 + 4 + 4;

// A count read from the archive: refused when negative or when the bytes left cannot hold
// that many elements of the smallest size, so nothing is allocated for a damaged count.
size_t ReadCount(platform::ArchiveReader& archive, size_t minElementBytes) {
  const std::int32_t count = archive.ReadInt32();
  // Dividing the bytes left avoids the overflow that multiplying an untested count could cause.
  if (count < 0 || static_cast<size_t>(count) > archive.BytesLeft() / minElementBytes) {
    throw LineRecordError("count " + std::to_string(count) + " exceeds the bytes left");
  }
  return static_cast<size_t>(count);
}

} // namespace

CLine::CLine(const _inivalex* settings, std::unique_ptr<LineItemCollection> collection1,
             std::unique_ptr<LineItemCollection> collection2)
    : line(settings, ""),
      nSerial(g_nextLineSerial.fetch_add(1) + 1),
      collection1_(std::move(collection1)),
      collection2_(std::move(collection2)) {}

// Both collections stay null here, so Serialize accepts a record into this line only when its item
// count is 0.
CLine::CLine(const _inivalex* settings) : line(settings, ""), nSerial(g_nextLineSerial.fetch_add(1) + 1) {}

void CLine::SetLineText(std::string_view text) {
  const CParsedLine parsed(line.pSettings, text);
  szLineName = parsed.szName;
  szFileName = std::string(text);
  line.szText = std::string(text);
  line.szIndent = app::GetLeadingBlanks(text);
  line.Parse();
}

void CLine::AssignDataSource(const LineSourceDefinition& definition) {
  // Paths written on another system may use either slash.
  std::string portable = definition.path;
  for (char& c : portable) {
    if (c == '\\') c = '/';
  }
  const std::filesystem::path path(portable);
  // The source path keeps its original slashes; only the names are taken from the converted copy.
  // For data\sales.txt the file name is sales.txt and the line name sales.
  szSourcePath = definition.path;
  szFileName = path.filename().string();
  nSourceType = definition.sourceType;
  szRefProject = definition.refProject;
  timeStamps = definition.timeStamps;
  szSourceText = definition.sourceText;
  szLineName = path.stem().string();
  line.szText = szLineName;
  line.szIndent = app::GetLeadingBlanks(line.szText);
  line.Parse();
}

void CLine::Serialize(platform::ArchiveReader& archive, const std::function<void()>& stepProgress) {
  bEnabled = archive.ReadByte() != 0 ? 1 : 0;
  nSourceIndex = archive.ReadInt32();
  SetLineText(archive.ReadString());
  // The first string has set szLineName and szFileName, which stay. This second one replaces only
  // the embedded line's text, so indent and parse must be done again.
  line.szText = archive.ReadString();
  line.szIndent = app::GetLeadingBlanks(line.szText);
  line.Parse();
  szSecondText = archive.ReadString();
  nValue = archive.ReadInt32();
  const size_t stringCount = ReadCount(archive, kMinStringBytes);
  listB.clear();
  listB.reserve(stringCount);
  for (size_t i = 0; i < stringCount; ++i) listB.push_back(archive.ReadString());
  const size_t itemCount = ReadCount(archive, kMinItemBytes);
  if (itemCount > 0 && !collection1_) throw std::logic_error("a source listing holds no items");
  for (size_t i = 0; i < itemCount; ++i) {
    // In a collection that starts empty, i equals the count on each pass, so each call appends a
    // new item.
    collection1_->GetOrCreateItem(i).Serialize(archive);
    if (stepProgress) stepProgress();
  }
  // The kind comes from the second string's parse. Disabled lines and other kinds keep their items
  // as read, in the first collection.
  if (bEnabled && line.nKind == kLineItem && collection1_) ConvertAfterReading();
}

void CLine::ConvertAfterReading() {
  collection2_->RemoveAll();
  // Helper and row kinds move, in order, to the second collection.
  for (size_t i = 0; i < collection1_->Count();) {
    // The index advances only when an item stays, because taking one moves the next into its
    // place. With a helper at index 1 of three items, the former third is tested at index 1 next.
    if (IsNonForecastKind(collection1_->GetItem(i).GetLineKind())) {
      collection2_->Append(collection1_->TakeItem(i));
    } else {
      ++i;
    }
  }
  // The moves have shifted positions, so the links are rebuilt before ancestor names are asked for
  // below.
  collection1_->LinkGroupParents();
  collection2_->LinkGroupParents();
  listA.insert(listA.end(), listB.begin(), listB.end());
  for (size_t i = 0; i < collection1_->Count(); ++i) {
    LineItem& item = collection1_->GetItem(i);
    // Groups and inactive items get no canonical path here. An active end item C in group B under
    // A gets A, B, C.
    if (!item.IsActive() || item.GetLineKind() != kLineItem) continue;
    std::vector<std::string> path = collection1_->GetAncestorNames(i);
    path.push_back(item.GetName());
    item.SetCanonicalPath(std::move(path));
  }
}

void CLines::ReadVersion50(platform::ArchiveReader& archive,
                           const std::function<std::unique_ptr<CLine>()>& makeLine,
                           const std::function<void()>& stepProgress) {
  // The old lines go before the count is read, so a refused count leaves the list empty.
  DeleteAll();
  const size_t count = ReadCount(archive, kMinLineBytes);
  for (size_t i = 0; i < count; ++i) {
    std::unique_ptr<CLine> next = makeLine();
    next->Serialize(archive, stepProgress);
    // A line joins the list only once fully read; if a record throws, the list holds just the
    // complete lines before it.
    lines_.push_back(std::move(next));
  }
}

} // namespace vantrel
