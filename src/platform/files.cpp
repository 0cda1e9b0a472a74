#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/errors.h"

namespace kalviro::platform {

namespace fs = std::filesystem;

namespace {

// ----- names -------------------------------------------------------------------

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const auto byUpper = [](char x, char y) { return Upper(x) < Upper(y); };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), byUpper)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), byUpper)) return false;
  return a < b;  // names differing only in case keep a fixed order
}

// The name with a drive prefix dropped and "\" turned into "/".
std::string MendSeparators(std::string_view name) {
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) name.remove_prefix(2);
  std::string mended(name);
  std::replace(mended.begin(), mended.end(), '\\', '/');
  return mended;
}

std::string WithTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path != "/") path += '/';
  return path;
}

bool PathExists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// The entry of directory whose name equals component but for case; several such
// entries: the first in byte order, so the choice never changes between runs.
std::optional<std::string> FindIgnoringCase(const fs::path& directory, std::string_view component) {
  std::error_code ec;
  fs::directory_iterator it(directory, ec);
  if (ec) return std::nullopt;
  std::optional<std::string> best;
  for (const fs::directory_entry& entry : it) {
    std::string name = entry.path().filename().string();
    if (EqualIgnoringCase(name, component) && (!best || name < *best)) best = std::move(name);
  }
  return best;
}

// ----- errors --------------------------------------------------------------------

int FatalNumberForErrno(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kErrorDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return kErrorFileAccess;
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kErrorPathNotFound;
    default:
      return kErrorDeviceIo;
  }
}

[[noreturn]] void ThrowWriteError(int error, const std::string& path) {
  throw FatalError(FatalNumberForErrno(error), std::strerror(error), path);
}

// Writes everything, retrying short writes and interruptions; 0 or the errno.
int WriteAllToFd(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// Opens a regular file for reading without blocking on a FIFO or device; -1 otherwise.
int OpenRegularForReading(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// ----- the open files ------------------------------------------------------------

class FdInputFile final : public InputFile {
 public:
  explicit FdInputFile(int fd) : fd_(fd), buffer_(kBufferBytes) {}
  ~FdInputFile() override { ::close(fd_); }
  FdInputFile(const FdInputFile&) = delete;
  FdInputFile& operator=(const FdInputFile&) = delete;

  bool ReadLine(std::string& line, std::size_t maxLength) override {
    line.clear();
    bool readAnything = false;
    // One character more than asked is kept, so a CR just past the cut is still
    // recognised as part of a CR LF ending.
    const std::size_t keep = maxLength + 1;
    for (;;) {
      if (pos_ == end_ && !Refill()) break;
      readAnything = true;
      const char* start = buffer_.data() + pos_;
      const std::size_t available = end_ - pos_;
      const void* lf = std::memchr(start, '\n', available);
      const std::size_t take = lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) : available;
      if (line.size() < keep) line.append(start, std::min(take, keep - line.size()));
      pos_ += take;
      if (lf != nullptr) {
        ++pos_;  // the LF
        break;
      }
    }
    if (!readAnything) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > maxLength) line.resize(maxLength);
    return true;
  }

  // A drawing reads a map file a segment at a time, mostly forwards: small
  // reads are served from a block read ahead, and the size is asked again only
  // for a read beyond the last size seen (a file that shrank meanwhile gives
  // what pread finds).
  std::string ReadAt(std::uint64_t offset, std::size_t count) override {
    if (offset >= knownSize_ || count > knownSize_ - offset) knownSize_ = Size();
    const std::uint64_t size = knownSize_;
    if (offset >= size) return "";
    // Never more than the file holds, whatever count asks for.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(count, size - offset));
    if (want > kBufferBytes) return ReadDirect(offset, want);
    const bool held = offset >= aheadStart_ && offset - aheadStart_ + want <= ahead_.size();
    if (!held) {
      ahead_ = ReadDirect(offset, static_cast<std::size_t>(std::min<std::uint64_t>(kBufferBytes, size - offset)));
      aheadStart_ = offset;
    }
    const auto from = static_cast<std::size_t>(offset - aheadStart_);
    return ahead_.substr(from, std::min(want, ahead_.size() - from));
  }

  std::uint64_t Size() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || st.st_size < 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
  }

 private:
  static constexpr std::size_t kBufferBytes = 64 * 1024;
  std::uint64_t knownSize_ = 0;
  std::string ahead_;  // bytes from aheadStart_ on, as ReadAt last read them
  std::uint64_t aheadStart_ = 0;

  std::string ReadDirect(std::uint64_t offset, std::size_t want) {
    std::string data(want, '\0');
    std::size_t got = 0;
    while (got < want) {
      const ssize_t n = ::pread(fd_, data.data() + got, want - got, static_cast<off_t>(offset + got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    data.resize(got);
    return data;
  }

  bool Refill() {
    if (atEnd_) return false;
    for (;;) {
      const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        atEnd_ = true;  // an unreadable rest ends the file like its end does
        return false;
      }
      pos_ = 0;
      end_ = static_cast<std::size_t>(n);
      return true;
    }
  }

  int fd_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = false;
};

// Writes go straight to the system, so Flush has nothing to push; every
// failure becomes the fatal error of its cause.
class FdOutputFile final : public OutputFile {
 public:
  FdOutputFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~FdOutputFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  FdOutputFile(const FdOutputFile&) = delete;
  FdOutputFile& operator=(const FdOutputFile&) = delete;

  void Write(std::string_view data) override {
    if (fd_ < 0) throw FatalError(kErrorInternal, "write to a closed file");
    if (const int error = WriteAllToFd(fd_, data); error != 0) ThrowWriteError(error, path_);
  }
  void Flush() override {
    if (fd_ < 0) throw FatalError(kErrorInternal, "flush of a closed file");
  }
  void Close() override {
    if (fd_ < 0) return;
    const int result = ::close(fd_);
    fd_ = -1;
    // A delayed write error (disk full on some file systems) shows up only here.
    if (result != 0 && errno != EINTR) ThrowWriteError(errno, path_);
  }

 private:
  int fd_;
  std::string path_;
};

std::unique_ptr<OutputFile> OpenOutput(const std::string& path, int modeFlags) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | modeFlags, 0666);
  if (fd < 0) ThrowWriteError(errno, path);
  return std::make_unique<FdOutputFile>(fd, path);
}

}  // namespace

// ----- Files ---------------------------------------------------------------------

Files::Files(std::string startDirectory) {
  std::error_code ec;
  fs::path start = startDirectory.empty() ? fs::current_path(ec) : fs::absolute(startDirectory, ec);
  if (ec) start = startDirectory;
  startDirectory_ = WithTrailingSlash(start.lexically_normal().string());
  currentDirectory_ = startDirectory_;
}

bool Files::ChangeDirectory(std::string_view path) {
  const std::string resolved = Resolve(path);
  if (!IsDirectory(path)) return false;
  currentDirectory_ = WithTrailingSlash(fs::path(resolved).lexically_normal().string());
  return true;
}

std::string Files::Resolve(std::string_view name) const {
  const std::string mended = MendSeparators(name);
  if (mended.empty()) return currentDirectory_;
  fs::path path = mended.front() == '/' ? fs::path("/") : fs::path(currentDirectory_);
  bool stillOnDisk = true;  // once a component is missing, the rest is taken as given
  std::size_t from = 0;
  while (from <= mended.size()) {
    std::size_t to = mended.find('/', from);
    if (to == std::string::npos) to = mended.size();
    const std::string_view component(mended.data() + from, to - from);
    from = to + 1;
    if (component.empty() || component == ".") continue;
    fs::path candidate = path / std::string(component);
    if (stillOnDisk && component != ".." && !PathExists(candidate)) {
      if (auto match = FindIgnoringCase(path, component)) {
        candidate = path / *match;
      } else {
        stillOnDisk = false;
      }
    }
    path = std::move(candidate);
  }
  std::string resolved = path.lexically_normal().string();
  if (mended.back() == '/') resolved = WithTrailingSlash(std::move(resolved));
  return resolved;
}

bool Files::Exists(std::string_view name) const { return PathExists(Resolve(name)); }

std::optional<std::int64_t> Files::ModifiedTime(std::string_view name) const {
  struct stat status {};
  if (::stat(Resolve(name).c_str(), &status) != 0) return std::nullopt;
  return static_cast<std::int64_t>(status.st_mtime);
}

bool Files::SetModifiedTime(std::string_view name, std::int64_t unixSeconds) {
  const struct timespec times[2] = {{static_cast<time_t>(unixSeconds), 0}, {static_cast<time_t>(unixSeconds), 0}};
  return ::utimensat(AT_FDCWD, Resolve(name).c_str(), times, 0) == 0;
}

bool Files::IsDirectory(std::string_view name) const {
  std::error_code ec;
  return fs::is_directory(Resolve(name), ec);
}

std::unique_ptr<InputFile> Files::OpenForReading(std::string_view name) const {
  const int fd = OpenRegularForReading(Resolve(name));
  if (fd < 0) return nullptr;
  return std::make_unique<FdInputFile>(fd);
}

std::optional<std::string> Files::ReadFile(std::string_view name, std::size_t maxBytes) const {
  const int fd = OpenRegularForReading(Resolve(name));
  if (fd < 0) return std::nullopt;
  std::string content;
  std::vector<char> chunk(64 * 1024);
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    // Checked while reading, so a file growing meanwhile cannot take all memory.
    if (content.size() + static_cast<std::size_t>(n) > maxBytes) {
      ok = false;
      break;
    }
    content.append(chunk.data(), static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return content;
}

namespace {

const char* FileKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// The file an atomic write replaces: the name itself, or where its links lead.
// An empty refusal means it may be written (it may not exist yet).
struct WriteTarget {
  fs::path path;
  std::string refusal;
};

WriteTarget FindWriteTarget(const fs::path& name) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0) return {name, ""};  // a new file
  if (S_ISLNK(st.st_mode)) {
    std::error_code ec;
    const fs::path real = fs::canonical(name, ec);
    if (ec || ::stat(real.c_str(), &st) != 0) return {name, "it is a link that leads to no file"};
    if (!S_ISREG(st.st_mode)) return {name, std::string("it is a link to ") + FileKind(st.st_mode) + ", not to a file"};
    return {real, ""};
  }
  if (!S_ISREG(st.st_mode)) return {name, std::string("it is ") + FileKind(st.st_mode) + ", not a file"};
  return {name, ""};
}

// ".NAME.<pid>-<n>.tmp": the pid of the writer, or 0 when the name is not one of these.
pid_t TemporaryWriter(std::string_view name) {
  constexpr std::string_view kSuffix = ".tmp";
  if (name.size() < 8 || name.front() != '.' || name.substr(name.size() - kSuffix.size()) != kSuffix) return 0;
  name.remove_suffix(kSuffix.size());
  const std::size_t dash = name.rfind('-');
  if (dash == std::string_view::npos) return 0;
  const std::string_view counter = name.substr(dash + 1);
  const std::size_t dot = name.rfind('.', dash);
  if (dot == std::string_view::npos || dot == 0) return 0;
  const std::string_view pid = name.substr(dot + 1, dash - dot - 1);
  const auto allDigits = [](std::string_view t) {
    return !t.empty() && t.size() <= 9 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!allDigits(counter) || !allDigits(pid)) return 0;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

bool ProcessIsAlive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

std::string Files::ReadRefusal(std::string_view name) const {
  const std::string path = Resolve(name);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return std::strerror(errno);
    return ::lstat(path.c_str(), &st) == 0 ? "it is a link that leads to no file" : "";
  }
  if (!S_ISREG(st.st_mode)) return std::string("it is ") + FileKind(st.st_mode) + ", not a file";
  const int fd = OpenRegularForReading(path);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return "";
}

WriteOutcome Files::WriteFileAtomic(std::string_view name, std::string_view content, std::string_view temporaryName) {
  const WriteTarget found = FindWriteTarget(Resolve(name));
  if (!found.refusal.empty()) return {false, found.refusal};
  const fs::path& target = found.path;
  const fs::path directory = target.parent_path();
  std::string temporary;
  int fd = -1;
  if (!temporaryName.empty()) {
    temporary = (directory / std::string(temporaryName)).string();
    // Whatever an earlier run left under that name goes; a link there is not followed.
    const int removed = ::unlink(temporary.c_str()) == 0 || errno == ENOENT ? 0 : errno;
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0666);
    // A named temporary is a file the user can see and clear away: when it
    // cannot be made, it is the one named, with why the old one stayed (a
    // directory there, say) rather than the bare "File exists".
    if (fd < 0) ThrowWriteError(errno == EEXIST && removed != 0 ? removed : errno, temporary);
  } else {
    const std::string stem = "." + target.filename().string() + "." + std::to_string(::getpid());
    constexpr int kTemporaryNameTries = 100;
    for (int i = 0; i < kTemporaryNameTries && fd < 0; ++i) {
      temporary = (directory / (stem + "-" + std::to_string(i) + ".tmp")).string();
      fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
      if (fd < 0 && errno != EEXIST) break;
    }
  }
  // The failures name the file being saved; its temporary is a detail.
  if (fd < 0) ThrowWriteError(errno, target.string());

  const auto fail = [&](int error) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    ThrowWriteError(error, target.string());
  };
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);
  if (const int error = WriteAllToFd(fd, content); error != 0) fail(error);
  if (::fsync(fd) != 0 && errno != EINVAL) fail(errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0 && errno != EINTR) fail(errno);
  // rename() replaces the old file in one step: there is no moment without one.
  if (::rename(temporary.c_str(), target.c_str()) != 0) fail(errno);
  // Makes the rename itself durable; a failure here loses nothing already written.
  const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return {true, ""};
}

std::string Files::WriteTargetPath(std::string_view name) const { return FindWriteTarget(Resolve(name)).path.string(); }

void Files::RemoveStaleTemporaries() {
  std::error_code ec;
  fs::directory_iterator it(startDirectory_, ec);
  if (ec) return;
  for (const fs::directory_entry& entry : it) {
    const std::string name = entry.path().filename().string();
    const pid_t writer = TemporaryWriter(name);
    if (writer <= 0 || ProcessIsAlive(writer)) continue;
    struct stat st {};
    if (::lstat(entry.path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(entry.path().c_str());
  }
}

std::unique_ptr<OutputFile> Files::OpenForWriting(std::string_view name) {
  return OpenOutput(Resolve(name), O_TRUNC);
}

std::unique_ptr<OutputFile> Files::OpenForAppending(std::string_view name) {
  return OpenOutput(Resolve(name), O_APPEND);
}

bool Files::Remove(std::string_view name) {
  const std::string path = Resolve(name);
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(path, ec))) return false;  // files only
  return ::unlink(path.c_str()) == 0;
}

bool Files::Rename(std::string_view from, std::string_view to) {
  const std::string source = Resolve(from);
  const std::string target = Resolve(to);
  if (!PathExists(source)) return false;
  // As on the original system a rename never replaces a file; the caller removes
  // the old one first, so nothing is lost by accident.
  if (PathExists(target) && source != target) return false;
  return ::rename(source.c_str(), target.c_str()) == 0;
}

std::vector<DirectoryEntry> Files::List(std::string_view directory, std::string_view pattern,
                                        bool withDirectories) const {
  std::vector<DirectoryEntry> entries;
  std::error_code ec;
  fs::directory_iterator it(Resolve(directory), ec);
  if (ec) return entries;
  for (const fs::directory_entry& entry : it) {
    std::string name = entry.path().filename().string();
    // Dot files are what the original system called hidden: never listed.
    if (name.empty() || name.front() == '.') continue;
    std::error_code typeError;
    const bool isDirectory = entry.is_directory(typeError);
    if (isDirectory && !withDirectories) continue;
    if (!PatternMatches(pattern, name)) continue;
    entries.push_back(DirectoryEntry{std::move(name), isDirectory});
  }
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return LessIgnoringCase(a.name, b.name); });
  return entries;
}

namespace {

// "*" any run of characters, "?" any one character, others equal but for case.
// Backtracks only to the last star, so the cost stays linear in practice.
bool WildcardMatches(std::string_view pattern, std::string_view name) {
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starAt = std::string_view::npos;
  std::size_t resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && Upper(pattern[p]) == Upper(name[n])))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool Files::PatternMatches(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) pattern = "*";
  if (WildcardMatches(pattern, name)) return true;
  // A name without an extension has an empty one: "*.*" and "TLE*.*" match
  // it, and "*." matches only such names.
  const bool nameHasDot = name.find('.') != std::string_view::npos;
  if (!nameHasDot && pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*") {
    return WildcardMatches(pattern.substr(0, pattern.size() - 2), name);
  }
  if (!nameHasDot && pattern.back() == '.') return WildcardMatches(pattern.substr(0, pattern.size() - 1), name);
  return false;
}

}  // namespace kalviro::platform
