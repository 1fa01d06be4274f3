// A set-up step the tests of one program share. The first test that needs the step runs it in
// its own folder and keeps a copy of what the folder then holds; each later test whose folder
// held the same files before the step gets that copy instead of running the step again. A
// copy names its own folder wherever the kept files named the first test's (in plain files
// and in the entries of zip archives), so every test starts from the same, untouched state in
// a folder of its own. A step is known by its name and by every file its folder held before
// it: a test that changed its folder first (other settings, other input) has a step of its
// own.
//
// Under CTest the parts of a test program run side by side in processes of their own, and
// VANTREL_TEST_SETUPS names a folder they all keep their steps in, emptied before and after
// each run of the program's tests (SHARED_SETUPS in vantrel_add_test_executable). A lock on
// each step makes the other parts wait while one of them makes it. Elsewhere, as when a test
// program runs by hand, the steps are kept in a folder of the process's own.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/zip/zip_archive.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::platform {

// What a step keeps besides the folder's files: named texts, such as what a program printed
// or the name of a database the step made.
using SetupNotes = std::map<std::string, std::string>;

// A text a copy changes: `made`, as the kept files have it, becomes `own`.
struct SetupRename {
  std::string made;
  std::string own;
};

namespace shared_setup_detail {

inline std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

inline bool WriteWhole(const std::filesystem::path& path, const std::string& contents) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << contents;
  return static_cast<bool>(file.flush());
}

// The text as UTF-16LE, for the project files that are kept in it (ASCII texts only).
inline std::string AsUtf16(const std::string& text) {
  std::string wide;
  for (const char c : text) {
    wide.push_back(c);
    wide.push_back('\0');
  }
  return wide;
}

// Every `from` in `text` replaced by `to`; true when there was one.
inline bool ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty() || from == to) return false;
  bool replaced = false;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
    replaced = true;
  }
  return replaced;
}

// The renames applied to contents, in UTF-8 and in UTF-16LE; true when any applied.
inline bool Rename(std::string& contents, const std::vector<SetupRename>& renames) {
  bool renamed = false;
  for (const SetupRename& rename : renames) {
    renamed = ReplaceAll(contents, rename.made, rename.own) || renamed;
    renamed = ReplaceAll(contents, AsUtf16(rename.made), AsUtf16(rename.own)) || renamed;
  }
  return renamed;
}

inline bool IsZipArchive(const std::string& contents) {
  return contents.starts_with(std::string("PK\x03\x04", 4));
}

// The archive's entries, each read whole; nullopt when one cannot be read (as an entry whose
// name is not a bare file name).
inline std::optional<std::vector<ZipEntry>> ReadZipEntries(const std::filesystem::path& archive,
                                                           const std::filesystem::path& scratch) {
  ZipReader reader(archive);
  std::vector<ZipEntry> entries;
  bool read = reader.IsOpen();
  for (std::size_t i = 0; read && i < reader.EntryNames().size(); ++i) {
    read = static_cast<bool>(reader.ExtractEntry(i, scratch));
    if (read) entries.push_back({reader.EntryNames()[i], ReadWhole(scratch)});
  }
  std::error_code ignored;
  std::filesystem::remove(scratch, ignored);
  if (!read) return std::nullopt;
  return entries;
}

// A file beside the folder (never in it) that an archive's entry is read through.
inline std::filesystem::path ScratchBeside(const std::filesystem::path& folder) {
  return folder.parent_path() / (folder.filename().string() + ".entry");
}

// An exclusive lock on a file, held for the object's life.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT, 0600)) {
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_;
};

// 64-bit FNV-1a: the same in every process, so the parts of a program find each other's steps.
inline std::uint64_t Fingerprint(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

} // namespace shared_setup_detail

// One step as it was kept: the files its folder held after it, the folder it was made in and
// its notes.
class KeptSetup {
 public:
  KeptSetup(std::filesystem::path files, std::filesystem::path madeIn, SetupNotes notes)
      : files_(std::move(files)), madeIn_(std::move(madeIn)), notes_(std::move(notes)) {}

  // A note with the folder it was made in named as `folder`.
  std::string Note(const std::string& name, const std::filesystem::path& folder) const {
    const auto found = notes_.find(name);
    std::string text = found == notes_.end() ? std::string() : found->second;
    shared_setup_detail::ReplaceAll(text, madeIn_.string(), folder.string());
    return text;
  }

  // Makes `folder` hold the kept files, the folder they were made in renamed as `folder`,
  // then `renames` applied; what the step took away goes from it too. Files the folder holds
  // with the same contents are left as they are, so the test that made the step keeps its
  // files untouched where nothing is renamed. False when a file cannot be read or written.
  [[nodiscard]] bool CopyInto(const std::filesystem::path& folder,
                              std::vector<SetupRename> renames = {}) const {
    namespace fs = std::filesystem;
    using namespace shared_setup_detail;
    // The folder's path is written as the kept one's everywhere; of the same length, it keeps
    // binary files (a database file) as sound as the texts.
    if (folder.string().size() != madeIn_.string().size()) return false;
    renames.insert(renames.begin(), {madeIn_.string(), folder.string()});
    std::error_code error;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(files_, error)) {
      const fs::path target = folder / fs::relative(entry.path(), files_);
      if (entry.is_directory()) {
        fs::create_directories(target, error);
        if (error) return false;
        continue;
      }
      std::string contents = ReadWhole(entry.path());
      if (IsZipArchive(contents)) {
        // An archive whose entries cannot be read one by one (a workbook's entries lie in
        // folders) is copied as it is.
        std::vector<ZipEntry> entries =
            ReadZipEntries(entry.path(), ScratchBeside(folder)).value_or(std::vector<ZipEntry>());
        bool renamed = false;
        for (ZipEntry& zipEntry : entries) renamed = Rename(zipEntry.contents, renames) || renamed;
        if (renamed) {
          if (!WriteZipArchive(target, entries)) return false;
          continue;
        }
      } else {
        Rename(contents, renames);
      }
      if (fs::exists(target) && ReadWhole(target) == contents) continue;
      if (!WriteWhole(target, contents)) return false;
    }
    if (error) return false;
    std::vector<fs::path> taken;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
      if (!fs::exists(files_ / fs::relative(entry.path(), folder))) taken.push_back(entry.path());
    }
    for (const fs::path& path : taken) fs::remove_all(path, error);
    return !error;
  }

 private:
  std::filesystem::path files_;
  std::filesystem::path madeIn_;
  SetupNotes notes_;
};

class SharedSetup {
 public:
  static constexpr const char* kFolderVariable = "VANTREL_TEST_SETUPS";

  // The step `name` on `folder`: kept already by this program's tests, or made now by `make`
  // in the folder (true when it went well; it may add notes), and then kept. nullopt when
  // `make` failed here, or the step could not be kept; the folder then holds what `make` left.
  // Throws when the step's lock cannot be taken.
  static std::optional<KeptSetup> Find(const std::string& name, const std::filesystem::path& folder,
                                       const std::function<bool(SetupNotes&)>& make) {
    namespace fs = std::filesystem;
    using namespace shared_setup_detail;
    const std::string key = std::to_string(Fingerprint(name + '\n' + Contents(folder)));
    const fs::path kept = Folder() / key;
    std::error_code error;
    fs::create_directories(Folder(), error);
    const FileLock lock(Folder() / (key + ".lock"));
    if (!lock.Held()) throw std::runtime_error("cannot lock the shared set-up " + (Folder() / key).string());
    if (fs::exists(kept / "done")) return Read(kept);
    fs::remove_all(kept, error);
    SetupNotes notes;
    if (!make(notes)) return std::nullopt;
    fs::create_directories(kept / "notes", error);
    fs::copy(folder, kept / "files", fs::copy_options::recursive, error);
    if (error || !WriteWhole(kept / "made-in", folder.string())) return std::nullopt;
    for (const auto& [note, text] : notes) {
      if (!WriteWhole(kept / "notes" / note, text)) return std::nullopt;
    }
    if (!WriteWhole(kept / "done", "")) return std::nullopt;
    return Read(kept);
  }

 private:
  static const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
      const char* shared = std::getenv(kFolderVariable);
      if (shared != nullptr && *shared != '\0') return std::filesystem::path(shared);
      static const TempDir own;
      return own.path();
    }();
    return folder;
  }

  // Every file of the folder by its path in it, with its contents (an archive's by its
  // entries), in the order of the paths; the folder's own path is written as "<folder>", so
  // the same files in the folders of two tests read the same.
  static std::string Contents(const std::filesystem::path& folder) {
    using namespace shared_setup_detail;
    const std::vector<SetupRename> renames = {{folder.string(), "<folder>"}};
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
      const std::string path = std::filesystem::relative(entry.path(), folder).string();
      std::string contents = entry.is_directory() ? "/" : ReadWhole(entry.path());
      if (IsZipArchive(contents)) {
        if (const auto entries = ReadZipEntries(entry.path(), ScratchBeside(folder))) {
          contents.clear();
          for (ZipEntry zipEntry : *entries) {
            Rename(zipEntry.contents, renames);
            contents +=
                zipEntry.name + '\n' + std::to_string(zipEntry.contents.size()) + '\n' + zipEntry.contents;
          }
        }
      } else {
        Rename(contents, renames);
      }
      files[path] = std::move(contents);
    }
    std::string text;
    for (const auto& [path, contents] : files)
      text += path + '\n' + std::to_string(contents.size()) + '\n' + contents + '\n';
    return text;
  }

  static KeptSetup Read(const std::filesystem::path& kept) {
    SetupNotes notes;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kept / "notes", error))
      notes[entry.path().filename().string()] = shared_setup_detail::ReadWhole(entry.path());
    return KeptSetup(kept / "files", shared_setup_detail::ReadWhole(kept / "made-in"), std::move(notes));
  }
};

} // namespace vantrel::platform
