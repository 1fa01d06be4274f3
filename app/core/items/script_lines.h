#pragma once

// CLine: one input source of a project (a line of the project script naming the source)
// with the items read from it; CLines: the document's list of them.
//
// Lines are built from the project's data-source definitions, or read from a snapshot of
// the oldest accepted version (50), which stored lines with their items. Newer snapshots
// store the item collections directly and hold no lines.
//
// The item collections and their items are reached through the narrow interfaces below,
// which the hierarchy and the item record implement.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/items/parsed_line.h"
#include "platform/archive/binary_archive.h"

namespace vantrel {

class _inivalex;

// An item of a line's collections, as the line reads and sorts it.
class LineItem {
 public:
  virtual ~LineItem() = default;
  // Reads the whole item record.
  virtual void Serialize(platform::ArchiveReader& archive) = 0;
  // The kind of the item's script line (1 end item, 3 group, 4 end of group, 2 and 9 to 12
  // helper and row kinds).
  virtual int GetLineKind() const = 0;
  virtual bool IsActive() const = 0;
  virtual std::string GetName() const = 0;
  // The item's canonical path: its ancestors' names, root first, and its own name.
  virtual void SetCanonicalPath(std::vector<std::string> path) = 0;
};

// An item collection with its tree, as a line needs it.
class LineItemCollection {
 public:
  virtual ~LineItemCollection() = default;
  virtual size_t Count() const = 0;
  virtual LineItem& GetItem(size_t index) = 0;
  // The item at the index; a new one appended when the index is the count.
  virtual LineItem& GetOrCreateItem(size_t index) = 0;
  // Removes the item from the collection without destroying it.
  virtual std::unique_ptr<LineItem> TakeItem(size_t index) = 0;
  virtual void Append(std::unique_ptr<LineItem> item) = 0;
  // Removes and destroys every item.
  virtual void RemoveAll() = 0;
  // Rebuilds the parent links from the group brackets.
  virtual void LinkGroupParents() = 0;
  // The names of the item's ancestors, root first.
  virtual std::vector<std::string> GetAncestorNames(size_t index) const = 0;
};

// A data-source definition as a line takes it over.
struct LineSourceDefinition {
  std::string path;
  int sourceType = 0; // 13 for an ODBC source, else the type of the file extension
  std::string refProject;
  std::array<std::uint8_t, 16> timeStamps{};
  std::string sourceText;
};

// Raised when a snapshot's line record holds a count its bytes cannot.
class LineRecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CLine {
 public:
  // An empty line on the project settings (which may be null), enabled, source index 0,
  // with the next serial number. The collections must not be null.
  CLine(const _inivalex* settings, std::unique_ptr<LineItemCollection> collection1,
        std::unique_ptr<LineItemCollection> collection2);
  // A line that only lists a source: it has no item collections, and reading a record with
  // items into it is refused.
  explicit CLine(const _inivalex* settings);
  CLine(const CLine&) = delete;
  CLine& operator=(const CLine&) = delete;

  // Reads the version-50 record and converts the line after it; `stepProgress` is called
  // after each item read. Counts are checked against the bytes left before anything is made.
  void Serialize(platform::ArchiveReader& archive, const std::function<void()>& stepProgress);
  // The line name becomes the parsed name; the file name and the embedded line the text.
  void SetLineText(std::string_view text);
  void AssignDataSource(const LineSourceDefinition& definition);

  // The data-manager part of the line.
  std::string szLineName;
  std::string szSecondText;
  std::string szSourcePath;
  int nSourceType = 0;
  int nValue = 0;
  std::vector<std::string> listA;
  std::vector<std::string> listB;
  CParsedLine line;

  // The line's own part.
  int nSerial;
  unsigned char bFlag = 0;
  std::string szFileName;
  std::array<std::uint64_t, 2> extraStamp{};
  std::string szExtra;
  int nSourceIndex = 0;
  unsigned char bEnabled = 1;
  std::string szRefProject;
  std::array<std::uint8_t, 16> timeStamps{};
  std::string szSourceText;

 private:
  void ConvertAfterReading();

  std::unique_ptr<LineItemCollection> collection1_;
  std::unique_ptr<LineItemCollection> collection2_;
};

class CLines {
 public:
  virtual ~CLines() = default;
  // Destroys every line and empties the list.
  void DeleteAll() { lines_.clear(); }
  void Append(std::unique_ptr<CLine> line) { lines_.push_back(std::move(line)); }
  size_t size() const { return lines_.size(); }
  CLine& operator[](size_t index) { return *lines_[index]; }
  // The lines of a version-50 snapshot: the list is emptied, a count read and that many
  // lines made by `makeLine` and read.
  void ReadVersion50(platform::ArchiveReader& archive,
                     const std::function<std::unique_ptr<CLine>()>& makeLine,
                     const std::function<void()>& stepProgress);

 private:
  std::vector<std::unique_ptr<CLine>> lines_;
};

} // namespace vantrel
