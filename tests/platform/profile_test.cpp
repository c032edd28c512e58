/*
 * Checks the store behind the private profile functions: how it parses ini text, what a write
 * changes and leaves alone, and how it deals with locks, links, file modes and bare file names.
 * Tests work in a temporary directory, and the fixture points HOME and XDG_CONFIG_HOME there too,
 * so the real settings stay out of play. Put and Contents go to the disk directly, past the store,
 * so a test can set exact bytes and see exactly what a write left. Read goes through the store
 * itself.
 */
#include "platform/core/store/profile.h"
#include "platform/core/store/user_folder.h"
#include "support/lock_holder.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("HOME", (root_ / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    SetUserFolderName("zupo");
    path_ = (root_ / "test.ini").string();
    // A fixed mask makes new files 0644 whatever the environment's mask is, which the mode checks
    // rely on. The mask belongs to the whole process, so TearDown puts the old one back.
    oldMask_ = umask(022);
  }
  void TearDown() override {
    umask(oldMask_);
  }

  // Binary mode keeps CR LF as given. The stream is a temporary, so the file is closed, and its
  // text written out, before the next statement runs.
  void Put(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string Contents(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string Contents() const { return Contents(path_); }
  // The fallback is a text that no case stores, so an absent key can be told from a key with an
  // empty value. The buffer cuts values at 255 bytes.
  std::string Read(const char* section, const char* key, const char* fallback = "<default>") {
    char buffer[256];
    GetPrivateProfileString(section, key, fallback, buffer, sizeof buffer, path_.c_str());
    return buffer;
  }
  mode_t Mode(const std::string& path) const {
    struct stat info {};
    stat(path.c_str(), &info);
    // Drops the file type bits, so the result compares directly with values such as 0644.
    return info.st_mode & 0777;
  }

  // Must stay above root_, which is initialised from it: members are set up in the order of their
  // declaration.
  TempDirectory temp_{"profile"};
  const std::filesystem::path root_ = temp_.path();
  std::string path_;
  mode_t oldMask_ = 0;
};

struct ReadCase {
  const char* name;
  const char* file;
  const char* section;
  const char* key;
  const char* expected;
};

TEST_F(ProfileTest, ReadsValues) {
  // In the two-heading case the key stands only under the second [Popup], so the search has to go
  // on past the first. In the Shift-JIS case the second byte of both characters is 0x5C, the ASCII
  // backslash, and must not be treated as an escape.
  const ReadCase cases[] = {
      {"plain", "[Network]\nHOST=pop.example\n", "Network", "HOST", "pop.example"},
      {"section and key ignore case", "[NetWork]\nSavePasswd=1\n", "network", "SAVEPASSWD", "1"},
      {"blanks around key and value", "[A]\n  key \t=  some value \t\n", "A", "key", "some value"},
      {"blanks inside the heading", "[ A ]\nk=v\n", "A", "k", "v"},
      {"equals sign inside the value", "[A]\nk=x=y\n", "A", "k", "x=y"},
      {"empty value", "[A]\nk=\n", "A", "k", ""},
      {"absent key", "[A]\nother=1\n", "A", "k", "<default>"},
      {"absent section", "[B]\nk=1\n", "A", "k", "<default>"},
      {"key of another section", "[B]\nk=1\n[A]\nj=2\n", "A", "k", "<default>"},
      {"comment line", "[A]\n;k=1\n", "A", "k", "<default>"},
      {"key before any heading", "k=1\n[A]\n", "A", "k", "<default>"},
      {"first of two keys", "[A]\nk=1\nk=2\n", "A", "k", "1"},
      {"second heading of one section", "[PopUp]\nX=1\n[Other]\n[Popup]\nFormat=%n\n", "Popup",
       "Format", "%n"},
      {"CR LF lines", "[A]\r\nk=v\r\nj=w\r\n", "A", "k", "v"},
      {"last line without break", "[A]\nk=v", "A", "k", "v"},
      {"Shift-JIS bytes", "[A]\nk=\x83\x5c\x95\x5c\n", "A", "k", "\x83\x5c\x95\x5c"},
  };
  for (const auto& c : cases) {
    // Put truncates the file, so nothing of the case before is left in it.
    Put(c.file);
    EXPECT_EQ(Read(c.section, c.key), c.expected) << c.name;
  }
}

TEST_F(ProfileTest, UTF8LinesReadAsShiftJis) {
  // "あいう" in UTF-8 and in Shift-JIS; "ﾃ\xa9" is Shift-JIS and UTF-8 "é" at once.
  const ReadCase cases[] = {
      {"UTF-8 value", "[A]\nk=\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\n", "A", "k", "\x82\xA0\x82\xA2\x82\xA4"},
      {"Shift-JIS value unchanged", "[A]\nk=\x82\xA0\x82\xA2\x82\xA4\n", "A", "k", "\x82\xA0\x82\xA2\x82\xA4"},
      {"valid as both stays as it is", "[A]\nk=\xC3\xA9\n", "A", "k", "\xC3\xA9"},
      {"UTF-8 without a Shift-JIS form stays", "[A]\nk=\xF0\x9F\x98\x80\n", "A", "k", "\xF0\x9F\x98\x80"},
      {"neither stays", "[A]\nk=\x82\xFF\n", "A", "k", "\x82\xFF"},
  };
  // Shift-JIS is preferred: C3 A9 is valid in both encodings and stays. The first case is
  // converted because its nine bytes do not work as Shift-JIS: they pair up as E3 81, 82 E3, 81
  // 84, E3 81 and leave 86, a lead byte with nothing after it.
  for (const auto& c : cases) {
    Put(c.file);
    EXPECT_EQ(Read(c.section, c.key), c.expected) << c.name;
  }
}

TEST_F(ProfileTest, MixedFileReadsEachLineInItsOwnEncoding) {
  const std::string sjisLine = "b@example=\x89\xBA\x8E\x52\n";  // 下山 in Shift-JIS
  Put("[Alias]\na@example=\xE3\x81\x95\xE3\x81\xA8\xE3\x81\x86\n" + sjisLine);  // さとう in UTF-8
  const auto entries = GetPrivateProfileSectionEntries("Alias", path_.c_str());
  ASSERT_EQ(entries.size(), 2u);
  // Three UTF-8 characters of three bytes come back as three Shift-JIS characters of two, while
  // the entry below passes through unchanged in the same read.
  EXPECT_EQ(entries[0].second, "\x82\xB3\x82\xC6\x82\xA4");
  EXPECT_EQ(entries[1].second, "\x89\xBA\x8E\x52");
  ASSERT_EQ(WritePrivateProfileString("Alias", "c@example", "\x90\xEC", path_.c_str()), TRUE);
  // The searched text spans two lines, so it also shows that the neighbour kept its bytes and that
  // the new key follows right after it.
  EXPECT_NE(Contents().find(sjisLine + "c@example=\x90\xEC\n"), std::string::npos) << "written in Shift-JIS";
}

TEST_F(ProfileTest, AbsentFileReadsDefaults) {
  EXPECT_EQ(Read("A", "k", "fallback"), "fallback");
  // 32768 has the top bit of a 16-bit number set and must still come back as a positive value.
  EXPECT_EQ(GetPrivateProfileInt("A", "k", 32768, path_.c_str()), 32768u);
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(ProfileTest, ReadCopiesAtMostSizeMinusOneBytes) {
  Put("[A]\nk=" + std::string(300, 'x') + "\n");
  char buffer[256];
  // The count leaves out the closing null: of 256 bytes, 255 hold text and one ends it.
  EXPECT_EQ(GetPrivateProfileString("A", "k", "", buffer, 256, path_.c_str()), 255);
  EXPECT_EQ(std::string(buffer), std::string(255, 'x'));
  char small[4];
  EXPECT_EQ(GetPrivateProfileString("A", "k", "", small, 4, path_.c_str()), 3);
  EXPECT_STREQ(small, "xxx");
  char longDefault[4];
  // A fallback that is too long is cut by the same rule as a stored value.
  EXPECT_EQ(GetPrivateProfileString("A", "none", "abcdef", longDefault, 4, path_.c_str()), 3);
  EXPECT_STREQ(longDefault, "abc");
}

struct IntCase {
  const char* name;
  const char* value;  // null: key absent
  UINT expected;
};

TEST_F(ProfileTest, ReadsIntegersAsSixteenBitValues) {
  // Results are taken modulo 65536: -25536 + 65536 = 40000, and 70000 - 65536 = 4464. Text that
  // does not begin with a number, an empty value included, gives the default of 42, whereas a
  // stored 0 gives 0.
  const IntCase cases[] = {
      {"decimal", "110", 110},
      {"zero", "0", 0},
      {"negative written for 40000", "-25536", 40000},
      {"minus one", "-1", 65535},
      {"most negative", "-32768", 32768},
      {"plus sign", "+5", 5},
      {"digits stop at a non-digit", "12abc", 12},
      {"blanks trimmed", "  7  ", 7},
      {"wraps at 16 bits", "70000", 70000 % 65536},
      {"not a number", "abc", 42},
      {"sign without digits", "-x", 42},
      {"empty", "", 42},
      {"absent", nullptr, 42},
  };
  for (const auto& c : cases) {
    // A null value writes the bare heading, so the section exists and only the key is missing.
    Put(c.value ? std::string("[A]\nk=") + c.value + "\n" : "[A]\n");
    EXPECT_EQ(GetPrivateProfileInt("A", "k", 42, path_.c_str()), c.expected) << c.name;
  }
}

struct WriteCase {
  const char* name;
  const char* before;  // null: no file
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

TEST_F(ProfileTest, WritesKeepEveryOtherLine) {
  // A new key goes after the last key of the section's first heading, so blank lines and comments
  // in front of the next heading stay with it; a section without keys takes it right below the
  // heading. Replacing rewrites the whole line in the caller's spelling: "k = old ; note" becomes
  // "k=new", because the note is part of the old value. The line break follows the file's own
  // style.
  const WriteCase cases[] = {
      {"new file", nullptr, "ZUPO", "Version", "Version 0.91", "[ZUPO]\nVersion=Version 0.91\n"},
      {"replace value", "; top\n[A]\n\nk = old ; note\nj=2\n", "A", "k", "new",
       "; top\n[A]\n\nk=new\nj=2\n"},
      {"replace ignores case", "[network]\nhost=a\n", "Network", "HOST", "b", "[network]\nHOST=b\n"},
      {"add after last key of section", "[A]\nk=1\n\n; about B\n[B]\nx=1\n", "A", "j", "2",
       "[A]\nk=1\nj=2\n\n; about B\n[B]\nx=1\n"},
      {"add to section without keys", "[A]\n; nothing yet\n[B]\n", "A", "k", "1",
       "[A]\nk=1\n; nothing yet\n[B]\n"},
      {"add to first of two headings", "[A]\nk=1\n[B]\n[a]\nm=1\n", "A", "j", "2",
       "[A]\nk=1\nj=2\n[B]\n[a]\nm=1\n"},
      {"replace in second heading", "[A]\nk=1\n[B]\n[a]\nm=1\n", "A", "m", "2",
       "[A]\nk=1\n[B]\n[a]\nm=2\n"},
      {"add to last line without break", "[A]\nk=1", "A", "j", "2", "[A]\nk=1\nj=2\n"},
      {"new section after blank line", "[A]\nk=1\n", "B", "j", "2", "[A]\nk=1\n\n[B]\nj=2\n"},
      {"new section, file ends blank", "[A]\nk=1\n\n", "B", "j", "2", "[A]\nk=1\n\n[B]\nj=2\n"},
      {"new section, no final break", "[A]\nk=1", "B", "j", "2", "[A]\nk=1\n\n[B]\nj=2\n"},
      {"CR LF file stays CR LF", "[A]\r\nk=1\r\n", "A", "j", "2", "[A]\r\nk=1\r\nj=2\r\n"},
      {"CR LF replace", "[A]\r\nk=1\r\n", "A", "k", "2", "[A]\r\nk=2\r\n"},
      {"empty value", "[A]\nk=1\n", "A", "k", "", "[A]\nk=\n"},
      {"odd bytes elsewhere kept", "\xff\xfe junk\n[A]\nk=1\n\x83\x5c\n", "A", "k", "2",
       "\xff\xfe junk\n[A]\nk=2\n\x83\x5c\n"},
  };
  for (const auto& c : cases) {
    // Clears away the last case's result, so that a case with a null text really starts without a
    // file.
    fs::remove(path_);
    if (c.before) Put(c.before);
    EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, path_.c_str()), TRUE) << c.name;
    EXPECT_EQ(Contents(), c.after) << c.name;
  }
}

TEST_F(ProfileTest, EveryByteButLineBreaksReadsBackUnchanged) {
  std::string value;
  // Starts above the blank, since blanks at the ends of a value are trimmed on reading, and
  // thereby skips the null and the line breaks. The 223 bytes fit into Read's buffer. The counter
  // is an int so that it can pass 0xFF and end the loop.
  for (int b = 0x21; b <= 0xFF; ++b) value += static_cast<char>(b);
  ASSERT_EQ(WritePrivateProfileString("A", "k", value.c_str(), path_.c_str()), TRUE);
  EXPECT_EQ(Read("A", "k"), value);
}

TEST_F(ProfileTest, RefusesWhatWouldNotReadBack) {
  // These texts would change meaning once in the file: "a\nb=c" would read back as k=a and a
  // second key b, and the key "k=x" as key k with the value "x=v". A key of one blank is empty
  // after trimming.
  const struct {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"LF in value", "A", "k", "a\nb=c"},
      {"CR in value", "A", "k", "a\rb"},
      {"LF in key", "A", "k\nx", "v"},
      {"CR in section", "A\r", "k", "v"},
      {"bracket in section", "A]x", "k", "v"},
      {"equals in key", "A", "k=x", "v"},
      {"empty key", "A", " ", "v"},
      {"key like a heading", "A", "[B]", "v"},
      {"key like a comment", "A", ";k", "v"},
  };
  Put("[A]\nk=1\n");
  for (const auto& c : cases) {
    EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, path_.c_str()), FALSE) << c.name;
    EXPECT_EQ(Contents(), "[A]\nk=1\n") << c.name;
  }
  const std::string absent = (root_ / "absent.ini").string();
  EXPECT_EQ(WritePrivateProfileString("A", "k", "a\nb", absent.c_str()), FALSE);
  // A refused write must not leave a new, empty file behind either.
  EXPECT_FALSE(fs::exists(absent));
}

// A null value removes the key: every line of it in the section, line
// break included, and nothing else; a key the section lacks changes nothing.
TEST_F(ProfileTest, NullValueRemovesTheKey) {
  // PASS stands under both spellings of the Network heading and once under [Icon]. The first two
  // go, whatever their case and blanks, and the last one stays.
  Put("[Network]\r\nHOST=h\r\nPASS=x\r\n[Icon]\r\nPASS=icon\r\n[network]\r\npass = y\r\nUSER=u\r\n");
  EXPECT_EQ(WritePrivateProfileString("NetWork", "PASS", nullptr, path_.c_str()), TRUE);
  EXPECT_EQ(Contents(), "[Network]\r\nHOST=h\r\n[Icon]\r\nPASS=icon\r\n[network]\r\nUSER=u\r\n");
  // Nothing is left to remove now, which still counts as success.
  EXPECT_EQ(WritePrivateProfileString("Network", "PASS", nullptr, path_.c_str()), TRUE);
  EXPECT_EQ(Contents(), "[Network]\r\nHOST=h\r\n[Icon]\r\nPASS=icon\r\n[network]\r\nUSER=u\r\n");
}

TEST_F(ProfileTest, WriteReplacesTheFileAndLeavesNothingBeside) {
  Put("[A]\nk=1\n");
  const auto before = fs::status(path_);
  ASSERT_EQ(WritePrivateProfileString("A", "k", "2", path_.c_str()), TRUE);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root_)) ++entries;
  // The profile is the sole entry in the directory, so a lock file or temporary file left beside
  // it would raise the count.
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(fs::status(path_).permissions(), before.permissions());
}

// A program that keeps the lock (hung mid-save, stopped in a debugger) costs
// a writer at most five seconds, and the write then stores nothing; a FIFO
// in the profile's place is refused without waiting for a writer.
TEST_F(ProfileTest, WriteGivesUpOnALockHeldElsewhereAndOnAFifo) {
  Put("[A]\nk=1\n");
  {
    // Holds the lock until the end of this block, which is what lets the writes after it succeed.
    const LockHolder other(path_);
    ASSERT_TRUE(other.Holding());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WritePrivateProfileString("A", "k", "2", path_.c_str()), FALSE);
    const auto waited = std::chrono::steady_clock::now() - start;
    // Allows 100 ms below the five seconds, so that slightly early timing does not fail the test,
    // while the upper limit still catches a second round of waiting.
    EXPECT_GE(waited, std::chrono::milliseconds(4900));
    EXPECT_LT(waited, std::chrono::seconds(6));
    EXPECT_EQ(Contents(), "[A]\nk=1\n");
    EXPECT_EQ(Read("A", "k"), "1") << "reads need no lock";
    const auto tried = std::chrono::steady_clock::now();
    EXPECT_EQ(WritePrivateProfileStringIfFree("A", "k", "2", path_.c_str()), FALSE);
    EXPECT_LT(std::chrono::steady_clock::now() - tried, std::chrono::seconds(1)) << "gives up at once";
    EXPECT_EQ(Contents(), "[A]\nk=1\n");
  }
  EXPECT_EQ(WritePrivateProfileString("A", "k", "2", path_.c_str()), TRUE);  // released: written
  EXPECT_EQ(Contents(), "[A]\nk=2\n");
  EXPECT_EQ(WritePrivateProfileStringIfFree("A", "k", "3", path_.c_str()), TRUE);
  EXPECT_EQ(Contents(), "[A]\nk=3\n");

  const std::string fifo = (root_ / "fifo.ini").string();
  // Opening a FIFO normally blocks until its other end is opened, so a write that did not check
  // the file type could hang here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(WritePrivateProfileString("A", "k", "2", fifo.c_str()), FALSE);
  // The FIFO must still be there and not have been replaced by a regular file.
  EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
}

TEST_F(ProfileTest, WriteThroughSymlinkUpdatesItsTarget) {
  const std::string target = (root_ / "real.ini").string();
  std::ofstream(target) << "[A]\nk=1\n";
  fs::create_symlink(target, path_);
  ASSERT_EQ(WritePrivateProfileString("A", "k", "2", path_.c_str()), TRUE);
  // Putting a new file in place of path_ itself would turn the link into a regular file and leave
  // its target with the old value.
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(Contents(target), "[A]\nk=2\n");
}

TEST_F(ProfileTest, BareNameLivesInTheConfigDirectory) {
  ASSERT_EQ(WritePrivateProfileString("ZUPO", "Version", "v", "ZUPO.INI"), TRUE);
  // The test makes neither config nor zupo, so the write has to create the directories on its way.
  EXPECT_EQ(Contents((root_ / "config/zupo/ZUPO.INI").string()), "[ZUPO]\nVersion=v\n");
  char buffer[256];
  GetPrivateProfileString("ZUPO", "Version", "", buffer, sizeof buffer, "ZUPO.INI");
  EXPECT_STREQ(buffer, "v");

  unsetenv("XDG_CONFIG_HOME");
  // Without XDG_CONFIG_HOME the directory falls back to .config under HOME.
  EXPECT_EQ(ProfileDirectory(), (root_ / "home/.config/zupo").string());
  ASSERT_EQ(WritePrivateProfileString("ZUPO", "Version", "w", "ZUPO.INI"), TRUE);
  EXPECT_EQ(Contents((root_ / "home/.config/zupo/ZUPO.INI").string()), "[ZUPO]\nVersion=w\n");

  setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // not absolute: ignored
  EXPECT_EQ(ProfileDirectory(), (root_ / "home/.config/zupo").string());
  SetUserFolderName("other");  // the program names the folder, the store does not
  // The new name counts at once, so the directory is worked out from the current settings and not
  // kept from an earlier call.
  EXPECT_EQ(ProfileDirectory(), (root_ / "home/.config/other").string());
}

// The caller knows which keys are secret; the store only obeys its mark.
TEST_F(ProfileTest, WriteMarkedAsHoldingASecretMakesTheFileOwnerOnly) {
  ASSERT_EQ(WritePrivateProfileString("ZUPO", "Version", "v", path_.c_str()), TRUE);
  EXPECT_EQ(Mode(path_), 0644u);
  ASSERT_EQ(WritePrivateProfileString("NetWork", "PASS", "abc", path_.c_str()), TRUE);
  EXPECT_EQ(Mode(path_), 0644u) << "no key is secret to the store itself";
  ASSERT_EQ(WritePrivateProfileString("NetWork", "PASS", "abc", path_.c_str(), ProfileSecret::Held), TRUE);
  // The file already existed as 0644, so the mark narrows the mode of an existing file and does
  // not just set that of a new one.
  EXPECT_EQ(Mode(path_), 0600u);
  ASSERT_EQ(WritePrivateProfileString("Network", "HOST", "h", path_.c_str()), TRUE);
  // A later write without the mark must not widen the mode again, because the secret is still in
  // the file.
  EXPECT_EQ(Mode(path_), 0600u);

  const std::string fresh = (root_ / "fresh.ini").string();
  // One mark covers the whole batch: the file is owner-only although the first entry is an
  // ordinary one.
  const ProfileKeyValue entries[] = {{"A", "k", "1"}, {"NetWork", "pass", "abc"}};
  ASSERT_EQ(WritePrivateProfileKeys(entries, fresh.c_str(), ProfileSecret::Held), TRUE);
  EXPECT_EQ(Mode(fresh), 0600u);
}

TEST_F(ProfileTest, WriteKeepsTheModeOfAnExistingFile) {
  Put("[A]\nk=1\n");
  // 0640 is neither the 0644 that the mask gives a new file nor the 0600 of a marked write, so
  // finding it afterwards proves that it was carried over.
  chmod(path_.c_str(), 0640);
  ASSERT_EQ(WritePrivateProfileString("A", "k", "2", path_.c_str()), TRUE);
  EXPECT_EQ(Mode(path_), 0640u);
}

}  // namespace
