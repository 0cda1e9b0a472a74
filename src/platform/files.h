#pragma once
// Files the way the program names them: relative to the current directory,
// `\` or `/` as separator, an optional drive prefix ("C:") ignored, and names
// resolved case-insensitively (each path component) when the exact name does
// not exist, so upper-case names work on case-sensitive file systems.
//
// Directory texts handed out end in "/". Failures that the caller is expected to
// handle return false / std::nullopt; only WriteFileAtomic and the output files
// throw FatalError, because a failed write is the fatal-error path.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalviro::platform {

// A file open for reading, by lines or by fixed-length records.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Next line without its LF or CR LF; false at the end. A last line without an
  // ending is a line. Lines longer than maxLength are cut (the rest is skipped).
  virtual bool ReadLine(std::string& line, std::size_t maxLength = 1 << 20) = 0;
  // Reads up to count bytes at offset; returns what was read.
  virtual std::string ReadAt(std::uint64_t offset, std::size_t count) = 0;
  virtual std::uint64_t Size() = 0;
};

// A file open for writing or appending. Every failure throws FatalError.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual void Write(std::string_view data) = 0;
  virtual void Flush() = 0;
  virtual void Close() = 0;
};

// What an atomic write did: written, or refused with nothing written because
// the name (or what a link leads to) is not a regular file.
struct WriteOutcome {
  bool written = false;
  std::string refusal;  // "it is a link to a device, not to a file"
};

struct DirectoryEntry {
  std::string name;  // as on disk
  bool directory = false;
};

class Files {
 public:
  // startDirectory: host path of the start-up directory (made absolute).
  explicit Files(std::string startDirectory);

  const std::string& StartDirectory() const { return startDirectory_; }
  const std::string& CurrentDirectory() const { return currentDirectory_; }
  // Changes the current directory; false (unchanged) when it does not exist.
  bool ChangeDirectory(std::string_view path);

  // Host path for a program name (resolved case-insensitively where it exists;
  // otherwise the name as given, with separators mended, under the current directory).
  std::string Resolve(std::string_view name) const;
  bool Exists(std::string_view name) const;
  bool IsDirectory(std::string_view name) const;

  std::unique_ptr<InputFile> OpenForReading(std::string_view name) const;
  // Why a name does not open for reading: "" when there is nothing of that
  // name (or it opens after all), else the reason ("it is a directory, not a
  // file", "Permission denied").
  std::string ReadRefusal(std::string_view name) const;
  // Whole file, or nullopt when it cannot be read or is larger than maxBytes.
  std::optional<std::string> ReadFile(std::string_view name, std::size_t maxBytes = 64u << 20) const;

  // Writes a temporary file beside the target, syncs it, renames it over the
  // target and syncs the directory, so the target is always either the old or
  // the new file. A link to a regular file is kept and its target replaced; a
  // name that is (or leads to) a device, FIFO, directory or nothing is refused.
  // The temporary is ".NAME.<pid>-<n>.tmp" unless a temporaryName is given.
  // Write failures (disk full) throw FatalError.
  [[nodiscard]] WriteOutcome WriteFileAtomic(std::string_view name, std::string_view content,
                                             std::string_view temporaryName = {});
  // The host path an atomic write of name would replace: the name resolved, or
  // the file its links lead to.
  std::string WriteTargetPath(std::string_view name) const;
  // Removes the temporaries of atomic writes in the start-up directory whose
  // writing process is gone (killed mid-save).
  void RemoveStaleTemporaries();
  std::unique_ptr<OutputFile> OpenForWriting(std::string_view name);  // create anew
  std::unique_ptr<OutputFile> OpenForAppending(std::string_view name);
  bool Remove(std::string_view name);
  // Last modification, Unix seconds; nullopt when the file does not exist.
  std::optional<std::int64_t> ModifiedTime(std::string_view name) const;
  // Sets the modification time (contents untouched); false when it cannot.
  bool SetModifiedTime(std::string_view name, std::int64_t unixSeconds);
  bool Rename(std::string_view from, std::string_view to);

  // Entries of a directory matching a DOS pattern ("*.TXT", "TLE*", "?"),
  // case-insensitively, sorted by name; directories included when asked.
  std::vector<DirectoryEntry> List(std::string_view directory, std::string_view pattern,
                                   bool withDirectories = false) const;
  // Whether a DOS pattern matches a name (case-insensitive).
  static bool PatternMatches(std::string_view pattern, std::string_view name);

 private:
  std::string startDirectory_;
  std::string currentDirectory_;
};

}  // namespace kalviro::platform
