// Private-profile (INI) files addressed by path, one key at a time, with the rules the
// program's settings file was made for:
// - sections and keys compare without regard to case;
// - an integer is the numeric prefix of the value (blanks, an optional sign, digits); an
//   empty or non-numeric value reads as 0 and a missing key as the default;
// - a text value is cut to the caller's buffer size less one (UTF-16 code units, never
//   splitting a surrogate pair), and so is the default;
// - a key is updated in place, a new key goes to the end of its section, a new section to
//   the end of the file;
// - the file is UTF-16LE with a byte-order mark when it starts with one (or is new), else
//   UTF-8 (with its mark when it had one);
// - every write replaces the file atomically (temp file and rename), as a read-modify-write
//   under an exclusive lock on "<file>.lock" (flock, taken within the process too), so
//   concurrent writers, threads or processes, never lose each other's keys;
// - a write changes only its own line: every other line keeps its bytes (an unpaired
//   surrogate of a UTF-16 file, bytes of a UTF-8 file that are not UTF-8), and values are
//   read as the file holds them; lines end with CR LF;
// - names that would not read back as themselves or would change other entries are refused
//   (IniDocument::Set).
//
// A ProfileSession batches the accesses to one file: while it lives, reads and writes of
// that path work on one copy in memory, and the session writes the file once at its end.
// Sessions are per process and per path; the functions are safe to call from any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::platform {

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::filesystem::path& file);

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, size_t bufferChars,
                                    const std::filesystem::path& file);

// False when the file cannot be written (a missing folder, a read-only file) or a name is
// refused. Inside a session the write goes to memory and succeeds; the session reports the
// file write.
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::filesystem::path& file);

// Removes the key; true when the file then holds no such key (also when it never did).
bool DeletePrivateProfileKey(std::string_view section, std::string_view key,
                             const std::filesystem::path& file);

// The numeric-prefix rule on its own: leading blanks, an optional sign, then decimal digits
// up to the first other character; 0 when there are none. Saturates at the int range.
int ParseProfileInt(std::string_view text);

// The text cut to at most `maxUnits` UTF-16 code units.
std::string CutToUtf16Units(std::string_view text, size_t maxUnits);

class ProfileSession {
 public:
  explicit ProfileSession(std::filesystem::path file);
  ~ProfileSession(); // commits when anything was written
  ProfileSession(const ProfileSession&) = delete;
  ProfileSession& operator=(const ProfileSession&) = delete;

  // Writes the session's changes since the last commit onto the file as it is now (other
  // writers' keys are kept); false when the write failed. The session stays open.
  bool Commit();

 private:
  std::filesystem::path file_;
  bool owner_ = false; // false for a nested session of the same path
};

} // namespace vantrel::platform
