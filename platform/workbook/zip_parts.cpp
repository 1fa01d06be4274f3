#include "platform/workbook/zip_parts.h"

#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/system/worker_threads.h"

namespace vantrel::platform::workbook {
namespace {

// minizip reads through these callbacks from a buffer in memory, so the same code serves
// files and the fuzzer.
struct MemoryStream {
  std::string_view bytes;
  std::uint64_t position = 0;
};

voidpf OpenMemory(voidpf opaque, const void* /*name*/, int /*mode*/) { return opaque; }

uLong ReadMemory(voidpf /*opaque*/, voidpf stream, void* buffer, uLong size) {
  auto* memory = static_cast<MemoryStream*>(stream);
  const std::uint64_t left =
      memory->bytes.size() - std::min<std::uint64_t>(memory->position, memory->bytes.size());
  const std::uint64_t count = std::min<std::uint64_t>(size, left);
  if (count > 0) std::memcpy(buffer, memory->bytes.data() + memory->position, count);
  memory->position += count;
  return static_cast<uLong>(count);
}

uLong WriteMemory(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T TellMemory(voidpf /*opaque*/, voidpf stream) { return static_cast<MemoryStream*>(stream)->position; }

long SeekMemory(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
  auto* memory = static_cast<MemoryStream*>(stream);
  std::uint64_t base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = memory->position;
  if (origin == ZLIB_FILEFUNC_SEEK_END) base = memory->bytes.size();
  if (offset > memory->bytes.size() || base > memory->bytes.size() - offset) return -1;
  memory->position = base + offset;
  return 0;
}

int CloseMemory(voidpf, voidpf) { return 0; }
int ErrorMemory(voidpf, voidpf) { return 0; }

// A part name that would leave the package folder when unpacked: absolute, or with a ".."
// segment (either slash separates).
bool IsUnsafePartName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return true;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

struct UnzipCloser {
  void operator()(unzFile file) const { unzClose(file); }
};

bool ReadCurrentPart(unzFile zip, const ZipLimits& limits, std::uint64_t declared, std::uint64_t& totalLeft,
                     std::string& bytes, std::string& error) {
  const std::uint64_t partCap = limits.maxPartBytes;
  // Room for the declared size at once (never more than the limits allow), so the part is
  // not copied on its way up to its size; a lying declaration only costs the growing steps.
  if (declared > 0 && declared <= partCap && declared <= totalLeft)
    bytes.reserve(static_cast<std::size_t>(declared));
  if (unzOpenCurrentFile(zip) != UNZ_OK) {
    error = "it cannot be opened (encrypted or damaged)";
    return false;
  }
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const int read = unzReadCurrentFile(zip, buffer, sizeof buffer);
    if (read < 0) {
      error = "its data are damaged";
      ok = false;
      break;
    }
    if (read == 0) break;
    const auto count = static_cast<std::uint64_t>(read);
    if (bytes.size() + count > partCap) {
      error = "it inflates beyond the size limit of " + std::to_string(partCap) + " bytes for one part";
      ok = false;
      break;
    }
    if (count > totalLeft) {
      error = "it inflates beyond the size limit of " + std::to_string(limits.maxTotalBytes) +
              " bytes for all parts together";
      ok = false;
      break;
    }
    totalLeft -= count;
    bytes.append(buffer, count);
  }
  // A CRC mismatch shows up when the part is closed.
  if (unzCloseCurrentFile(zip) != UNZ_OK && ok) {
    error = "it fails its checksum";
    ok = false;
  }
  return ok;
}

} // namespace

bool ReadZipParts(std::string_view archive, const ZipLimits& limits, std::vector<ZipPart>& parts,
                  std::string& error) {
  parts.clear();
  MemoryStream stream{archive, 0};
  zlib_filefunc64_def functions{};
  functions.zopen64_file = OpenMemory;
  functions.zread_file = ReadMemory;
  functions.zwrite_file = WriteMemory;
  functions.ztell64_file = TellMemory;
  functions.zseek64_file = SeekMemory;
  functions.zclose_file = CloseMemory;
  functions.zerror_file = ErrorMemory;
  functions.opaque = &stream;
  std::unique_ptr<void, UnzipCloser> zip(unzOpen2_64("memory", &functions));
  if (!zip) {
    error = "not a zip archive";
    return false;
  }
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(zip.get(), &global) != UNZ_OK) {
    error = "the archive directory cannot be read";
    return false;
  }
  if (global.number_entry > limits.maxParts) {
    error = "the archive holds more than the limit of " + std::to_string(limits.maxParts) + " parts";
    return false;
  }
  std::uint64_t totalLeft = limits.maxTotalBytes;
  for (int status = unzGoToFirstFile(zip.get()); status == UNZ_OK; status = unzGoToNextFile(zip.get())) {
    if (parts.size() >= limits.maxParts) {
      error = "the archive holds more than the limit of " + std::to_string(limits.maxParts) + " parts";
      return false;
    }
    unz_file_info64 info{};
    char name[1024];
    if (unzGetCurrentFileInfo64(zip.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
      error = "a part's entry cannot be read";
      return false;
    }
    ZipPart part;
    part.name.assign(name, std::min<std::size_t>(info.size_filename, sizeof name - 1));
    if (!part.name.empty() && part.name.back() == '/') continue; // a folder entry
    if (IsUnsafePartName(part.name)) {
      error = "a part has an unsafe name: " + part.name;
      return false;
    }
    if (!ReadCurrentPart(zip.get(), limits, info.uncompressed_size, totalLeft, part.bytes, error)) {
      error = part.name + ": " + error;
      return false;
    }
    parts.push_back(std::move(part));
  }
  return true;
}

bool ReadZipFile(const std::filesystem::path& file, const ZipLimits& limits, std::vector<ZipPart>& parts,
                 std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "the file cannot be opened";
    return false;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "the file cannot be read";
    return false;
  }
  return ReadZipParts(bytes, limits, parts, error);
}

namespace {

// The size from which an entry carries its sizes in a zip64 extra field.
constexpr std::uint64_t kZip64Size = 0xFFFFFFFFull;

bool WriteBytes(zipFile zip, std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t chunk = std::min<std::size_t>(bytes.size(), 1u << 30);
    if (zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(chunk)) != ZIP_OK) return false;
    bytes.remove_prefix(chunk);
  }
  return true;
}

enum class PartsWritten { All, Failed, PartNeedsZip64 };

// Deflates the pieces of a part into the open entry on a thread of its own, in the order
// they come, while the part's maker makes the next one. A piece is copied as it is handed
// on and held until it is written; the next waits for it, so one piece at most is held
// beside the maker's. Where the process may use one processor only, or no thread starts,
// each piece is written as it comes.
class PieceDeflater {
 public:
  explicit PieceDeflater(zipFile zip) : zip_(zip) {
    if (WorkerThreadCount() < 2) return;
    try {
      thread_ = std::jthread([this] { Run(); });
    } catch (const std::system_error&) {
      // no thread to spare: the pieces are written on the maker's thread
    }
  }
  ~PieceDeflater() { (void)Finish(); }
  PieceDeflater(const PieceDeflater&) = delete;
  PieceDeflater& operator=(const PieceDeflater&) = delete;

  // Hands the piece on; false once a piece could not be written.
  [[nodiscard]] bool Add(std::string_view piece) {
    if (!thread_.joinable()) {
      written_ = written_ && WriteBytes(zip_, piece);
      return written_;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !held_; });
    if (!written_) return false;
    held_.emplace(piece);
    changed_.notify_all();
    return true;
  }
  // Waits until every piece handed on is written; whether all were.
  [[nodiscard]] bool Finish() {
    if (thread_.joinable()) {
      {
        const std::lock_guard lock(mutex_);
        finished_ = true;
      }
      changed_.notify_all();
      thread_.join();
    }
    return written_;
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return held_ || finished_; });
      if (!held_) return;
      // The maker leaves the held piece alone until it is released below.
      lock.unlock();
      const bool written = WriteBytes(zip_, *held_);
      lock.lock();
      written_ = written_ && written;
      held_.reset();
      changed_.notify_all();
    }
  }

  zipFile zip_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::string> held_;
  bool finished_ = false;
  bool written_ = true;
  std::jthread thread_;
};

// Writes the parts in order. A part held whole carries a zip64 field from 4 GiB on. A part
// made in pieces has no size until it is made, so it is written without the field unless
// `large` marks it; one that reaches 4 GiB stops the write and is named in `grown`, and the
// caller writes the archive again with it marked. Either way the bytes are those of the
// same part held whole (deflate's output does not depend on how its input was cut).
PartsWritten WriteParts(zipFile zip, const std::vector<ZipPart>& parts, const std::vector<bool>& large,
                        std::size_t& grown) {
  for (std::size_t index = 0; index < parts.size(); ++index) {
    const ZipPart& part = parts[index];
    zip_fileinfo info{};
    info.tmz_date.tm_year = 2020; // a fixed stamp: the same content gives the same archive
    info.tmz_date.tm_mon = 0;
    info.tmz_date.tm_mday = 1;
    const bool zip64 = part.writeBytes ? large[index] : part.bytes.size() >= kZip64Size;
    if (zipOpenNewFileInZip64(zip, part.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6,
                              zip64 ? 1 : 0) != ZIP_OK)
      return PartsWritten::Failed;
    if (!part.writeBytes) {
      if (!WriteBytes(zip, part.bytes)) return PartsWritten::Failed;
    } else {
      std::uint64_t written = 0;
      bool grew = false;
      PieceDeflater deflater(zip);
      const ZipPieceSink sink = [&](std::string_view piece) {
        written += piece.size();
        if (!zip64 && written >= kZip64Size) {
          grew = true;
          return false;
        }
        return deflater.Add(piece);
      };
      const bool made = part.writeBytes(sink);
      const bool deflated = deflater.Finish();
      if (grew) {
        grown = index;
        return PartsWritten::PartNeedsZip64;
      }
      if (!made || !deflated) return PartsWritten::Failed;
    }
    if (zipCloseFileInZip(zip) != ZIP_OK) return PartsWritten::Failed;
  }
  return PartsWritten::All;
}

} // namespace

bool WriteZipFile(const std::filesystem::path& file, const std::vector<ZipPart>& parts, std::string& error) {
  std::string pattern = file.string() + ".XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    error = "no temporary file can be made beside the target";
    return false;
  }
  // mkstemp makes the file private; a workbook is an ordinary document.
  ::fchmod(fd, 0644);
  ::close(fd);
  const std::filesystem::path temp(pattern);
  std::vector<bool> large(parts.size(), false);
  PartsWritten outcome = PartsWritten::Failed;
  bool closed = false;
  do {
    zipFile raw = zipOpen64(temp.c_str(), APPEND_STATUS_CREATE);
    if (raw == nullptr) break;
    std::size_t grown = 0;
    outcome = WriteParts(raw, parts, large, grown);
    closed = zipClose(raw, nullptr) == ZIP_OK;
    if (outcome == PartsWritten::PartNeedsZip64) large[grown] = true;
  } while (outcome == PartsWritten::PartNeedsZip64);
  bool ok = outcome == PartsWritten::All && closed;
  std::error_code code;
  if (ok) {
    std::filesystem::rename(temp, file, code);
    ok = !code;
  }
  if (!ok) {
    error = "the archive cannot be written";
    std::filesystem::remove(temp, code);
  }
  return ok;
}

} // namespace vantrel::platform::workbook
