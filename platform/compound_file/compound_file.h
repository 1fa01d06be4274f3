// Streams of OLE compound files (structured storage), read and written through libgsf.
//
// Reading: a file that is a compound file gives the first of the asked stream names that it
// holds (names compared without regard to ASCII case, as the format compares them); any
// other file is presented whole as one stream, the way old single-stream spreadsheet files
// are stored. Writing: a new compound file with one stream, written when the writer closes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::platform {

class CompoundStreamReader {
 public:
  virtual ~CompoundStreamReader() = default;
  // Copies up to `count` bytes at the current position into `buffer` and returns how many
  // were copied (fewer only at the end of the stream or on a read error).
  virtual size_t Read(std::uint8_t* buffer, size_t count) = 0;
  // False when the position lies past the end of the stream.
  virtual bool Seek(std::uint64_t position) = 0;
  virtual std::uint64_t Tell() const = 0;
  virtual std::uint64_t Size() const = 0;
  // True when the stream came out of a compound file (false: the whole file).
  virtual bool IsCompound() const = 0;
};

enum class CompoundOpenStatus {
  Opened,
  CannotOpenFile, // the file does not exist or cannot be read
  NoStream,       // a compound file without any of the asked streams
};

struct CompoundOpenResult {
  CompoundOpenStatus status = CompoundOpenStatus::CannotOpenFile;
  std::unique_ptr<CompoundStreamReader> stream;
};

// Opens the file at the path, or the bytes in memory (which must outlive the reader).
CompoundOpenResult OpenCompoundStream(const std::filesystem::path& path,
                                      const std::vector<std::string>& streamNames);
CompoundOpenResult OpenCompoundStreamInMemory(std::span<const std::uint8_t> bytes,
                                              const std::vector<std::string>& streamNames);

// One stream in a new compound file. Create replaces an existing file only when Close
// succeeds (libgsf writes to a temporary file beside the target and renames it).
class CompoundFileWriter {
 public:
  struct CreateError {
    bool accessDenied = false; // permission refused on the file or its folder
    int code = 0;              // the system's error number
    std::string text;
  };

  ~CompoundFileWriter();
  CompoundFileWriter(const CompoundFileWriter&) = delete;
  CompoundFileWriter& operator=(const CompoundFileWriter&) = delete;

  // Null with `error` filled when the file cannot be created.
  static std::unique_ptr<CompoundFileWriter> Create(const std::filesystem::path& path,
                                                    std::string_view streamName, CreateError& error);

  // False when the write failed.
  bool Write(std::span<const std::uint8_t> bytes);
  // Closes the stream and the file; false when that failed. Later calls do nothing.
  bool Close();

 private:
  struct Handles;
  explicit CompoundFileWriter(std::unique_ptr<Handles> handles);
  std::unique_ptr<Handles> handles_;
};

} // namespace vantrel::platform
