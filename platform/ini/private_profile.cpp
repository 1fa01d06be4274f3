/*
 * Reads and writes single INI values by path, working either on an in-memory copy shared by the
 * open sessions of that path or on the file itself. A call looks the path up in a process-wide map
 * under SessionMutex and goes to the file when no session is open. Writes reach the file through
 * UpdateFile, which locks, rereads, applies a list of changes and replaces the file. A write
 * inside a session is applied to the copy and also recorded, and Commit replays the record through
 * the same UpdateFile.
 */
#include "platform/ini/private_profile.h"

#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/files/atomic_write.h"
#include "platform/files/file_lock.h"
#include "platform/ini/ini_document.h"
#include "platform/text/utf.h"

namespace vantrel::platform {

namespace {

enum class FileEncoding { Utf16Le, Utf8, Utf8WithMark };

// One write of a session, replayed on the file as it is when the session commits.
struct ProfileChange {
  std::string section;
  std::string key;
  std::optional<std::string> value; // nothing: the key is deleted
};

// Serves both as the result of one file read and as the shared state of a path's sessions; a plain
// read leaves dirty, sessions and changes at their defaults.
struct ProfileFile {
  IniDocument document;
  FileEncoding encoding = FileEncoding::Utf16Le;
  bool dirty = false;
  // Number of live ProfileSession objects on this path; the last one to go removes the map entry.
  int sessions = 0;
  // Kept in call order, because the replay must end as the session did: k=1 followed by k=2 has to
  // leave 2.
  std::vector<ProfileChange> changes{};
};

std::mutex& SessionMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, ProfileFile>& OpenSessions() {
  // SessionMutex must be held for any access, and for as long as an iterator or reference into the
  // map is in use.
  static std::map<std::string, ProfileFile> sessions;
  return sessions;
}

std::string SessionKey(const std::filesystem::path& file) {
  // Works on the path's text and the current folder, so the file need not exist yet;
  // "conf/x/../a.ini" and "conf/a.ini" give the same key.
  return std::filesystem::absolute(file).lexically_normal().string();
}

// Serialises the read-modify-write of files within the process; the lock file does it
// between processes.
std::mutex& FileWriteMutex() {
  // Commit takes this mutex while it holds SessionMutex. Code that took the two in the other order
  // could deadlock with it.
  static std::mutex mutex;
  return mutex;
}

// The file's text and encoding; a missing or empty file is an empty UTF-16 document. The
// text keeps every byte and code unit it had (see Utf16ToUtf8Lossless): values are read as
// the file holds them, and lines that are not written stay as they were.
ProfileFile ReadProfileFile(const std::filesystem::path& file) {
  ProfileFile result;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return result;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) {
    return result;
  }
  // char may be signed, and the byte FF would then compare as -1; the casts keep the tests and the
  // shift below on values from 0 to 255.
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    std::u16string units;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      // The low byte comes first: the bytes AC 20 give 0xAC | 0x20 << 8 = 0x20AC.
      units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    result.document = IniDocument::FromText(Utf16ToUtf8Lossless(units));
    return result;
  }
  std::string_view text = bytes;
  result.encoding = FileEncoding::Utf8;
  // The mark is taken off so that it does not become part of the first line; the encoding records
  // that it has to be written again.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    text.remove_prefix(3);
    result.encoding = FileEncoding::Utf8WithMark;
  }
  result.document = IniDocument::FromText(text);
  return result;
}

bool WriteProfileFile(const std::filesystem::path& file, const ProfileFile& content) {
  std::string text = content.document.ToText();
  std::string bytes;
  switch (content.encoding) {
    case FileEncoding::Utf16Le: {
      bytes = "\xFF\xFE";
      for (char16_t unit : Utf8ToUtf16Lossless(text)) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
      }
      break;
    }
    case FileEncoding::Utf8WithMark:
      bytes = "\xEF\xBB\xBF" + text;
      break;
    case FileEncoding::Utf8:
      bytes = std::move(text);
      break;
  }
  return WriteFileAtomically(file, bytes);
}

// False only when Set refuses the change; removing a missing key counts as success.
bool Apply(IniDocument& document, const ProfileChange& change) {
  if (change.value) {
    return document.Set(change.section, change.key, *change.value);
  }
  document.Remove(change.section, change.key);
  return true;
}

// Reads the file, applies the changes and writes it back, holding the file's lock (taken on
// the file that links lead to) so that no other writer's change is lost in between. The
// file is written only when a change found something to change.
bool UpdateFile(const std::filesystem::path& file, const std::vector<ProfileChange>& changes,
                ProfileFile* result = nullptr) {
  std::optional<std::filesystem::path> target = FollowLinks(file);
  if (!target) {
    return false;
  }
  std::lock_guard guard(FileWriteMutex());
  // Declared after the guard, so it is released before it: the next thread of this process gets
  // its turn once the file lock is free.
  ExclusiveFileLock lock(target->string() + ".lock");
  if (!lock.held()) {
    return false;
  }
  ProfileFile content = ReadProfileFile(file);
  bool changed = false;
  for (const ProfileChange& change : changes) {
    const bool deleting = !change.value;
    // Deleting a key that is not there leaves `changed` alone, so a list of nothing but such
    // deletions writes no file.
    if (deleting && !content.document.Get(change.section, change.key)) {
      continue;
    }
    // A refusal ends the whole update before the write, so the file does not end up with only part
    // of the list.
    if (!Apply(content.document, change)) {
      return false;
    }
    changed = true;
  }
  if (changed && !WriteProfileFile(file, content)) {
    return false;
  }
  // Only the document and the encoding are handed over. In Commit `changes` is the result's own
  // list, which must stay until Commit clears it.
  if (result != nullptr) {
    result->document = std::move(content.document);
    result->encoding = content.encoding;
  }
  return true;
}

std::optional<std::string> ReadValue(std::string_view section, std::string_view key,
                                     const std::filesystem::path& file) {
  {
    std::lock_guard lock(SessionMutex());
    auto open = OpenSessions().find(SessionKey(file));
    if (open != OpenSessions().end()) {
      // The session's answer is final even when it is nullopt; falling back to the file would
      // bring back a key the session has deleted.
      return open->second.document.Get(section, key);
    }
  }
  return ReadProfileFile(file).document.Get(section, key);
}

} // namespace

int ParseProfileInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Clamped to INT_MAX + 1 rather than INT_MAX, so that "-2147483648" keeps its exact value
    // while "2147483648" is cut to INT_MAX at the end. Clamping at each digit also keeps long
    // digit runs from overflowing.
    if (value > static_cast<long long>(INT_MAX) + 1) {
      value = static_cast<long long>(INT_MAX) + 1;
    }
  }
  if (negative) {
    value = -value;
  }
  if (value > INT_MAX) {
    return INT_MAX;
  }
  return static_cast<int>(value);
}

std::string CutToUtf16Units(std::string_view text, size_t maxUnits) {
  size_t units = 0;
  size_t bytes = 0;
  while (bytes < text.size()) {
    size_t length = Utf8PrefixBytes(text.substr(bytes), 1);
    // A four-byte UTF-8 sequence takes a surrogate pair in UTF-16. With maxUnits 2, "a" followed
    // by such a character stops after "a", because 1 + 2 is more than 2.
    size_t needed = length >= 4 ? 2 : 1;
    if (units + needed > maxUnits) {
      break;
    }
    units += needed;
    bytes += length;
  }
  return std::string(text.substr(0, bytes));
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::filesystem::path& file) {
  auto value = ReadValue(section, key, file);
  return value ? ParseProfileInt(*value) : defaultValue;
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, size_t bufferChars,
                                    const std::filesystem::path& file) {
  // Without this, bufferChars - 1 would wrap round to the largest size_t and nothing would be cut.
  if (bufferChars == 0) {
    return {};
  }
  auto value = ReadValue(section, key, file);
  return CutToUtf16Units(value ? std::string_view(*value) : defaultValue, bufferChars - 1);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::filesystem::path& file) {
  // Checked before the change can enter a session's list, where a refused name would make the
  // replay in Commit fail for the other changes too.
  if (!IniDocument::IsWritableName(section, key)) {
    return false;
  }
  ProfileChange change{std::string(section), std::string(key), std::string(value)};
  {
    std::lock_guard lock(SessionMutex());
    auto open = OpenSessions().find(SessionKey(file));
    if (open != OpenSessions().end()) {
      // Applied to the copy so that later reads see it, and recorded for the replay. The move has
      // to come last, as Apply still reads the change.
      Apply(open->second.document, change);
      open->second.changes.push_back(std::move(change));
      open->second.dirty = true;
      return true;
    }
  }
  return UpdateFile(file, {std::move(change)});
}

bool DeletePrivateProfileKey(std::string_view section, std::string_view key,
                             const std::filesystem::path& file) {
  ProfileChange change{std::string(section), std::string(key), std::nullopt};
  {
    std::lock_guard lock(SessionMutex());
    auto open = OpenSessions().find(SessionKey(file));
    if (open != OpenSessions().end()) {
      Apply(open->second.document, change);
      // Recorded even when the copy lacks the key, since another process may have added it to the
      // file by the time of the commit.
      open->second.changes.push_back(std::move(change));
      open->second.dirty = true;
      return true;
    }
  }
  if (!ReadProfileFile(file).document.Get(section, key)) {
    return true; // nothing to delete, nothing to lock
  }
  // UpdateFile looks for the key again under the lock, as another writer may have removed it since
  // the look above.
  return UpdateFile(file, {std::move(change)});
}

ProfileSession::ProfileSession(std::filesystem::path file) : file_(std::move(file)) {
  std::lock_guard lock(SessionMutex());
  auto& sessions = OpenSessions();
  std::string key = SessionKey(file_);
  auto open = sessions.find(key);
  if (open == sessions.end()) {
    // Read with SessionMutex held, so a second thread opening the same path waits and then finds
    // this entry instead of making its own.
    open = sessions.emplace(key, ReadProfileFile(file_)).first;
    owner_ = true;
  }
  ++open->second.sessions;
}

ProfileSession::~ProfileSession() {
  // Must finish before the lock below is taken: Commit locks the same non-recursive mutex. Its
  // result is dropped here, so a caller that needs it calls Commit beforehand.
  Commit();
  std::lock_guard lock(SessionMutex());
  auto& sessions = OpenSessions();
  auto open = sessions.find(SessionKey(file_));
  if (open != sessions.end() && --open->second.sessions == 0) {
    sessions.erase(open);
  }
}

bool ProfileSession::Commit() {
  // Held through the file update, so no write can join the list between the replay and the clear()
  // that follows it.
  std::lock_guard lock(SessionMutex());
  auto open = OpenSessions().find(SessionKey(file_));
  if (open == OpenSessions().end() || !open->second.dirty) {
    return true;
  }
  if (!owner_) {
    return true; // the outermost session writes the file
  }
  // The session's changes go onto the file as it is now: another process may have written
  // other keys since the session read it.
  ProfileFile& session = open->second;
  // On failure the list and the dirty flag stay, so a later Commit tries again. On success the
  // copy becomes the merged file, and the session then also sees keys written by others.
  if (!UpdateFile(file_, session.changes, &session)) {
    return false;
  }
  session.changes.clear();
  session.dirty = false;
  return true;
}

} // namespace vantrel::platform
