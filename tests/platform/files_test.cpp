/*
 * Exercises file access under DOS-style names on a case-sensitive disk: resolving names, listing,
 * reading lines and records, and writing by replacement. Each test fills a temporary directory,
 * gives its path to a Files object and checks the results both through that object and directly on
 * disk. Reads and lookups report trouble by null, nullopt or false. Failed writes throw a
 * FatalError, whose number FatalNumberOf extracts, while targets that are not regular files come
 * back as a refusal text. Several tests count the directory entries at the end, so adding a
 * fixture file means changing that number too.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/errors.h"
#include "platform/temp_directory.h"

namespace kalviro::platform {
namespace {

namespace fs = std::filesystem;
using kalviro::testing::TempDirectory;

// Returns 0 when nothing was thrown, so a missing error shows up as a wrong number. Exceptions of
// other types pass through and fail the test.
int FatalNumberOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& e) {
    return e.Number();
  }
  return 0;
}

std::vector<std::string> AllLines(InputFile& file, std::size_t maxLength = 1 << 20) {
  std::vector<std::string> lines;
  std::string line;
  while (file.ReadLine(line, maxLength)) lines.push_back(line);
  return lines;
}

class FilesTest : public ::testing::Test {
 protected:
  TempDirectory dir;
  // Ends in a slash because Files reports its directories that way, so expected names can be
  // appended directly.
  std::string root() const { return dir.path().string() + "/"; }
};

TEST_F(FilesTest, StartDirectoryIsAbsoluteWithTrailingSlash) {
  // The doubled slash and the dot component have to vanish from the reported path.
  Files files(dir.path().string() + "//./");
  EXPECT_EQ(files.StartDirectory(), root());
  EXPECT_EQ(files.CurrentDirectory(), root());
}

TEST_F(FilesTest, ResolvesProgramNamesCaseInsensitivelyWithDosSeparators) {
  dir.Put("KALVIRO.INI", "");
  dir.Put("data/EARTH4.MCX", "");
  dir.Put("Elements/iss.txt", "");
  dir.Put("both/a.txt", "");
  // Two names that differ only in case, to show that an exact match comes before one that ignores
  // case. This needs a disk that keeps both.
  dir.Put("both/A.TXT", "");
  Files files(dir.path().string());
  std::string absoluteDos = "C:" + root() + "ELEMENTS\\ISS.TXT";
  // Turns every separator round, so the whole absolute path has to be read as DOS would write it,
  // drive letter included.
  std::replace(absoluteDos.begin(), absoluteDos.end(), '/', '\\');
  struct Case {
    std::string name;
    std::string expected;
  };
  const Case cases[] = {
      {"KALVIRO.INI", "KALVIRO.INI"},            // exact
      {"kalviro.ini", "KALVIRO.INI"},            // case differs
      {"C:Kalviro.Ini", "KALVIRO.INI"},          // drive prefix
      {"DATA\\earth4.mcx", "data/EARTH4.MCX"},   // every component resolved
      {"elements/ISS.TXT", "Elements/iss.txt"},
      {absoluteDos, "Elements/iss.txt"},         // absolute, backslashes, drive
      {".\\elements\\..\\KALVIRO.ini", "KALVIRO.INI"},
      {"both/a.txt", "both/a.txt"},              // the exact name wins
      {"both/A.TXT", "both/A.TXT"},
      {"NEW.TXT", "NEW.TXT"},                    // missing: as given
      {"nodir\\sub\\x.TXT", "nodir/sub/x.TXT"},  // missing folder: the rest as given
      {"data\\", "data/"},
  };
  // Existing components take their spelling from the disk. From the first missing one on, the name
  // stays as given: nodir\sub\x.TXT only has its separators changed.
  for (const auto& c : cases) EXPECT_EQ(files.Resolve(c.name), root() + c.expected) << c.name;
  EXPECT_EQ(files.Resolve(""), root());
  EXPECT_TRUE(files.Exists("elements\\ISS.txt"));
  EXPECT_FALSE(files.Exists("elements\\MIR.txt"));
  EXPECT_TRUE(files.IsDirectory("ELEMENTS"));
  EXPECT_FALSE(files.IsDirectory("kalviro.ini"));
}

TEST_F(FilesTest, ChangeDirectoryMovesRelativeNamesAndRefusesNonDirectories) {
  dir.Put("Elements/iss.txt", "x");
  dir.Put("plain.txt", "");
  Files files(dir.path().string());
  EXPECT_FALSE(files.ChangeDirectory("missing"));
  EXPECT_FALSE(files.ChangeDirectory("plain.txt"));
  // Neither failed change may move the current directory, not even partly.
  EXPECT_EQ(files.CurrentDirectory(), root());
  ASSERT_TRUE(files.ChangeDirectory("ELEMENTS\\"));
  // The reported directory carries the spelling on disk, not the ELEMENTS that was typed.
  EXPECT_EQ(files.CurrentDirectory(), root() + "Elements/");
  EXPECT_EQ(files.ReadFile("ISS.TXT"), "x");
  ASSERT_TRUE(files.ChangeDirectory(".."));
  EXPECT_EQ(files.CurrentDirectory(), root());
  // Only the current directory moves; the start directory stays as it was at construction.
  EXPECT_EQ(files.StartDirectory(), root());
}

TEST(FilePatterns, DosWildcardsIgnoringCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // Three rules differ from Unix shells: *.* also matches names without a dot, *. matches only
  // those, and letter case is ignored. A question mark stands for exactly one character, so ?.TXT
  // does not match .TXT.
  const Case cases[] = {
      {"*.TXT", "iss.txt", true},      {"*.TXT", "iss.tle", false},     {"*.TXT", "txt", false},
      {"*.*", "README", true},         {"*.*", "a.b.c", true},          {"*", "anything.at.all", true},
      {"TLE*", "tle2024.txt", true},   {"TLE*.*", "TLE2024", true},     {"TLE*.*", "XTLE", false},
      {"?", "a", true},                {"?", "ab", false},              {"?.TXT", ".TXT", false},
      {"A?C.*", "abc.d", true},        {"A?C.*", "ac.d", false},        {"*.", "NODOT", true},
      {"*.", "has.dot", false},        {"*A*B", "xxAyyAzzB", true},     {"*A*B", "xxAyyBzz", false},
      {"EARTH4.MCX", "earth4.mcx", true}, {"EARTH4.MCX", "earth4.mcp", false}, {"", "x", true},
      {"**.txt", "a.txt", true},       {"*.TXT", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Files::PatternMatches(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
  }
  // Many stars against a long name that never matches still ends at once.
  EXPECT_FALSE(Files::PatternMatches("*a*a*a*a*a*a*a*a*b", std::string(5000, 'a')));
}

TEST_F(FilesTest, ListsMatchingNamesSortedAsOnDisk) {
  for (const char* name : {"b.txt", "A.TXT", "c.TLE", "README", ".hidden.txt", "Sub/x.txt", "zeta.txt"}) dir.Put(name, "");
  Files files(dir.path().string());
  // Marks directories with a slash, so one list of strings checks names, kinds and order together.
  const auto names = [](const std::vector<DirectoryEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.name + (e.directory ? "/" : ""));
    return out;
  };
  EXPECT_EQ(names(files.List("", "*.txt")), (std::vector<std::string>{"A.TXT", "b.txt", "zeta.txt"}));
  // The order ignores case: by plain character codes README would come before b.txt. The hidden
  // file and the Sub directory are left out.
  EXPECT_EQ(names(files.List("", "*.*")), (std::vector<std::string>{"A.TXT", "b.txt", "c.TLE", "README", "zeta.txt"}));
  // The third argument adds directories, sorted in among the files.
  EXPECT_EQ(names(files.List("", "*", true)),
            (std::vector<std::string>{"A.TXT", "b.txt", "c.TLE", "README", "Sub/", "zeta.txt"}));
  EXPECT_EQ(names(files.List("sub", "*.TXT")), (std::vector<std::string>{"x.txt"}));
  // A missing directory gives an empty list instead of an error.
  EXPECT_TRUE(files.List("missing", "*").empty());
}

TEST_F(FilesTest, ReadsLinesWithEitherEndingAndCutsLongOnes) {
  struct Case {
    std::string content;
    std::size_t maxLength;
    std::vector<std::string> lines;
  };
  // The length limit counts text without its line ending, so abc with CR LF fits a limit of 3. A
  // CR is dropped only directly before LF or at the end of the file; elsewhere it stays in the
  // line.
  const Case cases[] = {
      {"", 80, {}},
      {"\n", 80, {""}},
      {"one\ntwo\n", 80, {"one", "two"}},
      {"one\r\ntwo", 80, {"one", "two"}},           // last line without ending
      {"one\r\n\r\nthree\r\n", 80, {"one", "", "three"}},
      {"a\rb\n", 80, {"a\rb"}},                      // a lone CR is text
      {"tail\r", 80, {"tail"}},                      // CR LF cut short by the end
      {"abcdef\r\nxy", 3, {"abc", "xy"}},           // the rest of a long line is skipped
      {"abc\r\nxy\r\n", 3, {"abc", "xy"}},          // exactly the length, CR LF not kept
      {"abcd\r\n", 4, {"abcd"}},
      {"ab\r\r\n", 2, {"ab"}},
      {"x\n\n", 80, {"x", ""}},
  };
  Files files(dir.path().string());
  for (const auto& c : cases) {
    // The same file is rewritten for each case, so it must be opened again afterwards to start at
    // the first line.
    dir.Put("lines.txt", c.content);
    auto file = files.OpenForReading("LINES.TXT");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(AllLines(*file, c.maxLength), c.lines) << ::testing::PrintToString(c.content);
  }
}

TEST_F(FilesTest, HugeLineIsCutWithoutHoldingIt) {
  // Larger than the read buffer many times over; only the kept part is stored.
  std::string content(5'000'000, 'x');
  content += "\r\nnext\r\n";
  dir.Put("huge.txt", content);
  Files files(dir.path().string());
  auto file = files.OpenForReading("huge.txt");
  ASSERT_NE(file, nullptr);
  std::string line;
  ASSERT_TRUE(file->ReadLine(line, 100));
  EXPECT_EQ(line, std::string(100, 'x'));
  // The capacity shows whether the five million characters passed through the string: cutting it
  // after reading would leave a large buffer behind.
  EXPECT_LT(line.capacity(), 4096u);
  ASSERT_TRUE(file->ReadLine(line, 100));
  // The cut line was skipped up to its ending, so reading goes on with the next line and not with
  // more x characters.
  EXPECT_EQ(line, "next");
  EXPECT_FALSE(file->ReadLine(line, 100));
}

TEST_F(FilesTest, ReadsFixedLengthRecordsAtAnyOffset) {
  // The length 16 is given because the text contains a zero byte, at which a plain C string would
  // end.
  dir.Put("records.bin", std::string("AAAABBBBCCCCDD\0\x01", 16));
  Files files(dir.path().string());
  auto file = files.OpenForReading("RECORDS.BIN");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->Size(), 16u);
  // The second record is read before the first, as offsets may come in any order.
  EXPECT_EQ(file->ReadAt(4, 4), "BBBB");
  EXPECT_EQ(file->ReadAt(0, 4), "AAAA");
  EXPECT_EQ(file->ReadAt(12, 8), std::string("DD\0\x01", 4));  // short at the end
  EXPECT_EQ(file->ReadAt(16, 4), "");
  // An offset far past the end gives an empty result, just as one exactly at the end does.
  EXPECT_EQ(file->ReadAt(1ull << 40, 4), "");
  // Eight bytes remain after offset 8. The request for 2^60 has to be cut down to that before
  // memory is set aside, or the allocation would fail.
  EXPECT_EQ(file->ReadAt(8, std::size_t(1) << 60).size(), 8u);  // never more than the file
  // Record reads do not disturb line reading.
  std::string line;
  // Lines still start at the beginning of the file, although the last record read was at offset 8.
  ASSERT_TRUE(file->ReadLine(line));
  EXPECT_EQ(line.substr(0, 4), "AAAA");
}

TEST_F(FilesTest, ReadFileRefusesMissingOversizedAndNonRegularFiles) {
  dir.Put("ten.txt", "0123456789");
  fs::create_directory(dir.path() / "folder");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  Files files(dir.path().string());
  EXPECT_EQ(files.ReadFile("TEN.TXT"), "0123456789");
  EXPECT_EQ(files.ReadFile("ten.txt", 10), "0123456789");
  // The limit is inclusive, and a file over it is refused whole: ten bytes pass with 10 but give
  // nullopt with 9, never a shortened text.
  EXPECT_EQ(files.ReadFile("ten.txt", 9), std::nullopt);
  EXPECT_EQ(files.ReadFile("missing.txt"), std::nullopt);
  EXPECT_EQ(files.ReadFile("folder"), std::nullopt);
  // Opening a FIFO for reading normally waits for a writer, so a plain blocking open would hang
  // the test here.
  EXPECT_EQ(files.ReadFile("fifo"), std::nullopt);  // returns at once, no writer needed
  EXPECT_EQ(files.OpenForReading("fifo"), nullptr);
  EXPECT_EQ(files.OpenForReading("folder"), nullptr);
}

TEST_F(FilesTest, AtomicWriteReplacesTheFileKeepingItsModeAndLink) {
  dir.Put("kalviro.ini", "old");
  // A mode unlike the usual default, so the check below fails if the replacement keeps the mode of
  // a newly created file.
  ASSERT_EQ(chmod((dir / "kalviro.ini").c_str(), 0640), 0);
  Files files(dir.path().string());
  EXPECT_TRUE(files.WriteFileAtomic("KALVIRO.INI", "new content\r\n").written);
  EXPECT_EQ(dir.Get("kalviro.ini"), "new content\r\n");  // the existing name, not a second file
  // On a disk that ignores case both spellings exist but are one file; only two separate files
  // count as a failure.
  EXPECT_FALSE(fs::exists(dir.path() / "KALVIRO.INI") && fs::exists(dir.path() / "kalviro.ini") &&
               !fs::equivalent(dir.path() / "KALVIRO.INI", dir.path() / "kalviro.ini"));
  EXPECT_EQ(fs::status(dir.path() / "kalviro.ini").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("kalviro.ini", dir.path() / "link.ini");
  EXPECT_TRUE(files.WriteFileAtomic("link.ini", "through the link").written);
  // Renaming the new file onto the link's own name would have replaced the link, so the write has
  // to go to the file it leads to.
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.ini"));
  EXPECT_EQ(dir.Get("kalviro.ini"), "through the link");
  EXPECT_TRUE(files.WriteFileAtomic("fresh.txt", "").written);
  EXPECT_TRUE(fs::exists(dir.path() / "fresh.txt"));
  // No temporary file is left behind.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
  // The three are kalviro.ini, link.ini and fresh.txt.
  EXPECT_EQ(entries, 3);
}

TEST_F(FilesTest, AtomicWriteRefusesWhatIsNotARegularFileAndWritesNothing) {
  dir.Put("real.ini", "keep");
  dir.Put("folder/inside.txt", "keep too");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", dir.path() / "to-device.ini");
  fs::create_symlink("fifo", dir.path() / "to-fifo.ini");
  fs::create_symlink("folder", dir.path() / "to-folder.ini");
  fs::create_symlink("missing.ini", dir.path() / "dangling.ini");
  // A link to a link: the refusal has to describe what stands at the end of the chain, the device,
  // and not the link in between.
  fs::create_symlink("to-device.ini", dir.path() / "chain.ini");
  Files files(dir.path().string());
  struct Case {
    const char* name;
    const char* refusal;
  };
  const Case cases[] = {
      {"to-device.ini", "it is a link to a device, not to a file"},
      {"chain.ini", "it is a link to a device, not to a file"},
      {"to-fifo.ini", "it is a link to a FIFO, not to a file"},
      {"to-folder.ini", "it is a link to a directory, not to a file"},
      {"dangling.ini", "it is a link that leads to no file"},
      {"fifo", "it is a FIFO, not a file"},
      {"folder", "it is a directory, not a file"},
  };
  for (const auto& c : cases) {
    const WriteOutcome outcome = files.WriteFileAtomic(c.name, "x");
    EXPECT_FALSE(outcome.written) << c.name;
    // The text tells a link that leads to a device, FIFO or directory from the thing itself, since
    // the user has to mend different things.
    EXPECT_EQ(outcome.refusal, c.refusal) << c.name;
  }
  // Nothing was written anywhere: the links are links, and no temporary is left.
  for (const char* link : {"to-device.ini", "to-fifo.ini", "to-folder.ini", "dangling.ini", "chain.ini"}) {
    EXPECT_TRUE(fs::is_symlink(dir.path() / link)) << link;
  }
  EXPECT_TRUE(fs::is_fifo(dir.path() / "fifo"));
  // Writing through the dangling link would have created its target.
  EXPECT_FALSE(fs::exists(dir.path() / "missing.ini"));
  EXPECT_EQ(dir.Get("folder/inside.txt"), "keep too");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
  // Eight entries: real.ini, folder, the FIFO and the five links.
  EXPECT_EQ(entries, 8);
  // A link to a regular file elsewhere keeps the link; the target is replaced
  // by a rename beside it (a new inode), not rewritten in place.
  fs::create_symlink(dir.path() / "folder" / "inside.txt", dir.path() / "far.ini");
  const auto before = fs::hard_link_count(dir.path() / "folder" / "inside.txt");
  struct stat oldStat {};
  ASSERT_EQ(stat((dir / "folder/inside.txt").c_str(), &oldStat), 0);
  EXPECT_TRUE(files.WriteFileAtomic("far.ini", "new").written);
  struct stat newStat {};
  ASSERT_EQ(stat((dir / "folder/inside.txt").c_str(), &newStat), 0);
  // The old file still exists while the new one is being written, so the two cannot share an inode
  // number; an equal number would mean that the file was rewritten in place.
  EXPECT_NE(oldStat.st_ino, newStat.st_ino);
  EXPECT_EQ(before, 1u);
  EXPECT_TRUE(fs::is_symlink(dir.path() / "far.ini"));
  EXPECT_EQ(dir.Get("folder/inside.txt"), "new");
}

TEST_F(FilesTest, AtomicWriteThroughANamedTemporaryReplacesWhatWasLeftThere) {
  dir.Put("KALVIRO.LTD", "old\r\n");
  // Leftover text under the temporary name must neither stop the write nor end up in the result.
  dir.Put("KALVIRO.$$$", "half a file left by a kill");
  fs::create_symlink("/dev/null", dir.path() / "other.$$$");
  Files files(dir.path().string());
  // The third argument names the temporary file, which is gone after the write because it has been
  // renamed to the target.
  EXPECT_TRUE(files.WriteFileAtomic("KALVIRO.LTD", "new\r\n", "KALVIRO.$$$").written);
  EXPECT_EQ(dir.Get("KALVIRO.LTD"), "new\r\n");
  EXPECT_FALSE(fs::exists(dir.path() / "KALVIRO.$$$"));
  // A link where the temporary goes is removed, never written through.
  EXPECT_TRUE(files.WriteFileAtomic("KALVIRO.LTD", "newer\r\n", "other.$$$").written);
  EXPECT_EQ(dir.Get("KALVIRO.LTD"), "newer\r\n");
  // symlink_status looks at the link itself and not at the device it leads to.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path() / "other.$$$")));
}

TEST_F(FilesTest, StaleTemporariesOfDeadWritersAreRemoved) {
  // A child that has ended gives a pid that is surely not running.
  const pid_t child = fork();
  // _exit leaves the child without running the exit handlers or flushing the output buffers it
  // inherited from the test program.
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  // Until it is waited for, an ended child still holds its process id and would look alive.
  waitpid(child, nullptr, 0);
  const std::string dead = std::to_string(child);
  const std::string alive = std::to_string(getpid());
  // A temporary is named with a leading dot, the target's name, the writer's process id, a dash
  // and a number, then .tmp.
  const std::string names[] = {".KALVIRO.INI." + dead + "-0.tmp", ".KALVIRO.INI." + dead + "-17.tmp",
                               ".other.txt." + dead + "-3.tmp"};
  for (const auto& n : names) dir.Put(n, "stale");
  // The near misses break one part of the pattern each: a running process, no leading dot, a
  // longer ending, a letter before the process id, no dash and number. The last one is an ordinary
  // file.
  const std::string kept[] = {".KALVIRO.INI." + alive + "-0.tmp", "KALVIRO.INI." + dead + "-0.tmp",
                              ".KALVIRO.INI." + dead + "-0.tmpx", ".KALVIRO.INI.x" + dead + "-0.tmp",
                              ".KALVIRO.INI." + dead + ".tmp", "KALVIRO.INI"};
  for (const auto& n : kept) dir.Put(n, "keep");
  // A directory whose name fits the pattern exactly has to stay, because only files are to be
  // removed.
  ASSERT_EQ(mkdir((dir / (".dir." + dead + "-0.tmp")).c_str(), 0700), 0);
  Files files(dir.path().string());
  files.RemoveStaleTemporaries();
  for (const auto& n : names) EXPECT_FALSE(fs::exists(dir.path() / n)) << n;
  for (const auto& n : kept) EXPECT_TRUE(fs::exists(dir.path() / n)) << n;
  EXPECT_TRUE(fs::is_directory(dir.path() / (".dir." + dead + "-0.tmp")));
}

TEST_F(FilesTest, WriteFailuresAreFatalWithTheirCause) {
  dir.Put("plain.txt", "keep");
  dir.Put("folder/inside.txt", "keep too");
  Files files(dir.path().string());
  struct Case {
    const char* what;
    std::function<void()> action;
    int number;
  };
  // A missing folder and a plain file used as a folder both count as path not found. /dev/full
  // opens normally but refuses the data written to it, which gives a disk-full error without
  // filling a disk.
  const Case cases[] = {
      {"atomic into a missing folder", [&] { (void)files.WriteFileAtomic("nodir/x.txt", "x"); }, kErrorPathNotFound},
      {"atomic under a file", [&] { (void)files.WriteFileAtomic("plain.txt/x.txt", "x"); }, kErrorPathNotFound},
      {"create in a missing folder", [&] { files.OpenForWriting("nodir/x.txt"); }, kErrorPathNotFound},
      {"append to a folder", [&] { files.OpenForAppending("folder"); }, kErrorFileAccess},
      {"disk full", [&] { files.OpenForAppending("/dev/full")->Write("x"); }, kErrorDiskFull},
  };
  for (const auto& c : cases) EXPECT_EQ(FatalNumberOf(c.action), c.number) << c.what;
  // A failed atomic write leaves what was there, and no temporary file.
  EXPECT_EQ(dir.Get("folder/inside.txt"), "keep too");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
  // Only plain.txt and folder are left, so none of the failed writes left a temporary behind.
  EXPECT_EQ(entries, 2);
  if (geteuid() != 0) {  // the superuser passes every permission check
    // With mode 0500 no entry can be created in the directory. That stops the atomic write even
    // though plain.txt itself is writable, since the new text first goes to a new file.
    ASSERT_EQ(chmod(dir.path().c_str(), 0500), 0);
    EXPECT_EQ(FatalNumberOf([&] { (void)files.WriteFileAtomic("plain.txt", "x"); }), kErrorFileAccess);
    EXPECT_EQ(FatalNumberOf([&] { files.OpenForWriting("new.txt"); }), kErrorFileAccess);
    // Write permission has to come back, or the temporary directory could not be emptied at the
    // end of the test.
    chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(dir.Get("plain.txt"), "keep");
  }
}

TEST_F(FilesTest, OutputFilesCreateAppendAndRefuseUseAfterClose) {
  Files files(dir.path().string());
  {
    auto out = files.OpenForWriting("KALVIRO.LOG");
    out->Write("first\r\n");
    out->Flush();
    out->Close();
    // Writing after Close is treated as a mistake in the program, hence the internal error number
    // and not a file error.
    EXPECT_EQ(FatalNumberOf([&] { out->Write("late"); }), kErrorInternal);
  }
  {
    // The lower-case name has to find the existing KALVIRO.LOG; a second file would leave the
    // first without the appended line.
    auto out = files.OpenForAppending("kalviro.log");
    out->Write("second\r\n");
  }  // closed by its destructor
  EXPECT_EQ(dir.Get("KALVIRO.LOG"), "first\r\nsecond\r\n");
  // Opening for writing empties the existing file. The handle is a temporary, closed at the end of
  // this statement, so the text can be read on the next line.
  files.OpenForWriting("Kalviro.Log")->Write("anew");
  EXPECT_EQ(dir.Get("KALVIRO.LOG"), "anew");
}

TEST_F(FilesTest, RemoveAndRenameNeverReplaceAFile) {
  dir.Put("KALVIRO.$$$", "new");
  dir.Put("KALVIRO.LTD", "old");
  Files files(dir.path().string());
  // The POSIX rename call replaces an existing target silently, so the refusal has to come from
  // Rename itself.
  EXPECT_FALSE(files.Rename("kalviro.$$$", "kalviro.ltd"));
  EXPECT_EQ(dir.Get("KALVIRO.LTD"), "old");
  EXPECT_TRUE(files.Remove("kalviro.ltd"));
  // Nothing is left to remove the second time, which is reported as false and not as a fatal
  // error.
  EXPECT_FALSE(files.Remove("kalviro.ltd"));
  // The same rename succeeds once the target's name is free, so an update needs Remove first and
  // then Rename.
  EXPECT_TRUE(files.Rename("kalviro.$$$", "KALVIRO.LTD"));
  EXPECT_EQ(dir.Get("KALVIRO.LTD"), "new");
  EXPECT_FALSE(fs::exists(dir.path() / "KALVIRO.$$$"));
  EXPECT_FALSE(files.Rename("missing", "other"));
  fs::create_directory(dir.path() / "folder");
  // Even an empty directory is refused, although the standard library's remove would delete it.
  EXPECT_FALSE(files.Remove("folder"));
  EXPECT_TRUE(fs::exists(dir.path() / "folder"));
}

}  // namespace
}  // namespace kalviro::platform
