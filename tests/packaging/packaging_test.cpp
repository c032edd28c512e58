// cmake --install and cpack -G DEB from the build tree; the programs are run
// from where they were put, against the scripted POP3 server.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pop3_script_server/pop3_script_server.h"
#include "resources/texts.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// A status of -1 means that the command did not exit normally, and so matches none of the statuses
// the tests expect.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as an empty string and not as an error, so two missing files
// would compare equal.
std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each test works in a scratch directory of its own: Install and Run put their files there, and
// nothing is installed into the system.
class PackagingTest : public testing::Test {
 protected:
  void SetUp() override {
    // The variable must be set by whoever starts the tests; Install and the cpack run take the
    // build tree from it.
    build_ = std::getenv("ZUPO_BINARY_DIR");
  }

  // Runs a shell command; `stdoutTo` replaces the captured standard output.
  Outcome Run(const std::string& command, const std::string& stdoutTo = "") {
    // Every Run writes to the same two files, so the texts are read back before it returns and an
    // earlier Outcome stays valid.
    const fs::path out = scratch_ / "out", err = scratch_ / "err";
    // The redirections come last and so apply only to the last command of a line such as "cd x &&
    // y". With /dev/null as its input, a program that asks for something gets an end of file and
    // does not wait for a terminal.
    const std::string line =
        command + " >" + (stdoutTo.empty() ? out.string() : stdoutTo) + " 2>" + err.string() + " </dev/null";
    const int raw = std::system(line.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, stdoutTo.empty() ? ReadAll(out) : "", ReadAll(err)};
  }

  // EXPECT and not ASSERT, since a fatal check cannot leave a function that returns a value; after
  // a failed install the test goes on and its file checks fail too.
  fs::path Install() {
    const fs::path prefix = scratch_ / "prefix";
    const Outcome installed = Run(std::string(ZUPO_CMAKE) + " --install " + build_ + " --prefix " + prefix.string());
    EXPECT_EQ(installed.status, 0) << installed.err;
    return prefix;
  }

  // A profile for a server that has one message for taro.
  std::string ProfileFor(const Pop3ScriptServer& server) {
    const fs::path profile = scratch_ / "check.ini";
    // The unnamed stream is closed at the end of this statement, so the file is complete before a
    // program reads it. The profile has no password; that comes from ZUPO_PASSWORD.
    std::ofstream(profile) << "[Network]\nHOST=127.0.0.1\nUSER=taro\nPort=" << server.Port() << "\nTimeout=5\n";
    return profile.string();
  }

  // temp_ has to stay ahead of scratch_: members are initialised in the order they are declared,
  // and scratch_ is taken from temp_.
  TempDirectory temp_{"packaging"};
  const fs::path scratch_ = temp_.path();
  std::string build_;
};

// One whole check, command by command. The password must be the one the test passes in
// ZUPO_PASSWORD, and the From and Subject lines are the source of the listing compared there.
Pop3Session OneMessage() {
  return Pop3Session()
      .Greeting("+OK\r\n")
      .Expect("USER taro\r\n").Reply("+OK\r\n")
      .Expect("PASS secret\r\n").Reply("+OK\r\n")
      .Expect("STAT\r\n").Reply("+OK 1 120\r\n")
      .Expect("TOP 1 0\r\n").Reply("+OK\r\nFrom: Hanako <hanako@example.jp>\r\nSubject: lunch\r\n\r\n.\r\n")
      .Expect("QUIT\r\n").Reply("+OK\r\n");
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const fs::path& path) {
  const std::string bytes = ReadAll(path);
  // 24 bytes reach to the end of the height. The signature's first byte is not a letter, so the
  // comparison starts at the second. The result {0, 0} equals none of the sizes asked for.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto number = [&](std::size_t at) {
    int value = 0;
    // The numbers are stored with the highest byte first: 0, 0, 0, 128 gives 128. Without the cast
    // that last byte would be -128 where char is signed.
    for (std::size_t i = at; i < at + 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[i]);
    return value;
  };
  return {number(16), number(20)};
}

TEST_F(PackagingTest, InstallGivesProgramsEntryIconsAndManualPage) {
  const fs::path prefix = Install();
  for (const char* file : {"bin/zupo", "libexec/zupo/zupo-notifier", "share/icons/hicolor/scalable/apps/zupo.svg"}) {
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
  }
  for (int size : {32, 48, 64, 128}) {
    const fs::path icon = prefix / "share/icons/hicolor" / (std::to_string(size) + "x" + std::to_string(size)) /
                          "apps/zupo.png";
    EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
  }

  const fs::path entry = prefix / "share/applications/zupo.desktop";
  const Outcome valid = Run("desktop-file-validate " + entry.string());
  EXPECT_EQ(valid.status, 0) << valid.out << valid.err;
  // The validator can print a warning and still exit with 0, so its output must be empty as well.
  EXPECT_EQ(valid.out + valid.err, "");
  const std::string text = ReadAll(entry);
  // Entries that end in a newline fix the whole value; "Name[ja]=" and "Comment=" only ask that
  // the key is there.
  for (const char* line : {"Name=ZUPO\n", "Name[ja]=", "Comment=", "Exec=zupo\n", "Icon=zupo\n",
                           "Categories=Network;Email;\n"}) {
    EXPECT_TRUE(Contains(text, line)) << line;
  }

  const Outcome page = Run("MANWIDTH=100 man --warnings -l " + (prefix / "share/man/man1/zupo.1.gz").string());
  EXPECT_EQ(page.status, 0) << page.err;
  // With --warnings, man reports formatting faults on standard error while the status may still be
  // 0.
  EXPECT_EQ(page.err, "");
  for (const char* topic : {"--check", "ZUPO_PASSWORD", "Timeout", "Security", "CertFingerprint", "Log to File",
                            "[Alias]", "~/.config/zupo", "EXIT STATUS", "zupo " ZUPO_VERSION}) {
    EXPECT_TRUE(Contains(page.out, topic)) << topic;
  }
}

// Every profile key as the files spell it.
const char* const kProfileKeys[] = {
    "HOST", "Port", "USER", "PollingTime", "SpoolCode", "Security", "FastCheck", "Timeout", "CertFingerprint",
    "SavePasswd", "PASS", "[Icon] Caption", "AlwaysOnTop", "[Icon] X", "[Arrive] Caption", "IconFile",
    "Animation", "Speed", "Sound", "SoundFile", "MoveTop", "[Empty] Caption", "popup", "LocateMode",
    "BasePosition", "SizeMode", "Width", "OpenTime", "CloseNoMsg", "CloseButton", "V-ScrollBar", "H-ScrollBar",
    "DontMoveOff", "Format", "FontFace", "FontSize", "WindowColor", "ListForeground", "ListBackground",
    "Log to File", "[Alias]", "[ZUPO] Version"};

// The help page: one UTF-8 file without scripts that covers every dialog,
// the menu, the format codes, the commands without a screen and the keys; the arrival sound; and
// both manual pages list every key.
TEST_F(PackagingTest, InstallGivesTheHelpPageTheSoundAndBothManualPages) {
  const fs::path prefix = Install();
  const fs::path help = prefix / "share/doc/zupo/ZUPO.HTM";
  ASSERT_TRUE(fs::is_regular_file(help));
  // iconv exits with an error at the first invalid sequence, so converting UTF-8 to itself serves
  // as a check.
  EXPECT_EQ(Run("iconv -f UTF-8 -t UTF-8 " + help.string()).status, 0) << "valid UTF-8";
  std::string page = ReadAll(help);
  // The lower-case copy lets "<SCRIPT" be found too; the topics further down are looked up in the
  // page as written, with their case.
  std::string lower = page;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* active : {"<script", "javascript:", " onload=", " onclick=", "<iframe", "<object"}) {
    EXPECT_FALSE(Contains(lower, active)) << active;
  }
  EXPECT_TRUE(Contains(page, "<meta charset=\"UTF-8\">"));
  for (const char* topic :
       {"一般的な設定", "到着時の設定", "空の時の設定", "ポップアップの設定", "パスワードを保存する", "ZUPOについて",
        "ZUPOのヘルプ", "再接続", "設定を保存", "座標を保存", "閉じる", "POP3サーバ", "POP3ポート番号", "ログイン名",
        "チェック間隔(分)", "スプールの漢字コード", "未接続時のタイトル", "アイコンを常に最前面に表示", "接続の保護",
        "高速チェック", "アイコンファイル", "アニメーションする", "スピード(ミリ秒)", "アイコンを最前面に表示",
        "ポップアップする", "音で知らせる", "サウンドファイル", "テスト", "前回の座標に表示", "常に固定位置に表示",
        "基準位置", "前回のサイズで表示", "リストの大きさに合わせる", "常に固定サイズで表示", "閉じるまでの時間(秒)",
        "メールがない場合は閉じる", "“閉じる”ボタンを表示", "縦スクロールバーを表示", "横スクロールバーを表示",
        "デスクトップからはみ出ないようにする", "リスト表示フォーマット", "フォント...", "ウインドウの色...",
        "リストの背景色...", "リストの文字色...", "未接続", "メールあり", "メールなし", "<code>%h</code>",
        "<code>%u</code>", "<code>%m</code>", "<code>%n</code>", "<code>%f</code>", "<code>%a</code>",
        "<code>%s</code>", "<code>%|</code>", "zupo --check", "zupo --init", "zupo --set-password",
        "ZUPO_PASSWORD", "終了コード", "~/.config/zupo/ZUPO.INI", "zupo.log"}) {
    EXPECT_TRUE(Contains(page, topic)) << topic;
  }
  // The arrival sound: 16-bit PCM, short.
  const std::string sound = ReadAll(prefix / "share/zupo/arrive.wav");
  // Stops the test before the fixed offsets below, the highest of them 34, could go past the end
  // of a short file.
  ASSERT_GE(sound.size(), 44u);
  EXPECT_EQ(sound.substr(0, 4), "RIFF");
  // Bytes 4 to 7 hold a size that varies with the sound, so the comparison skips them.
  EXPECT_EQ(sound.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(sound[20], 1) << "PCM";
  EXPECT_EQ(sound[34], 16) << "bits per sample";
  EXPECT_LT(sound.size(), 48000u) << "well under a second at 22050 Hz";
  const fs::path pages[] = {prefix / "share/man/man1/zupo.1.gz", prefix / "share/man/ja/man1/zupo.1.gz"};
  for (const fs::path& manual : pages) {
    // The wide page keeps keys of several words, such as "[Arrive] Caption", from being broken
    // over two lines, where the search would miss them. The UTF-8 output is needed for the
    // Japanese page.
    const Outcome shown = Run("MANWIDTH=200 LANG=C.UTF-8 man --warnings -E UTF-8 -l " + manual.string());
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.err, "") << manual;
    // Cutting off the scratch prefix leaves "/share/doc/zupo/ZUPO.HTM", which is found whatever
    // prefix the manual puts in front of it.
    EXPECT_TRUE(Contains(shown.out, help.string().substr(prefix.string().size()))) << manual << " names the help page";
    for (const char* key : kProfileKeys) EXPECT_TRUE(Contains(shown.out, key)) << key << " in " << manual;
    for (const char* code : {"%h", "%u", "%m", "%n", "%f", "%a", "%s", "%|"}) {
      EXPECT_TRUE(Contains(shown.out, code)) << code << " in " << manual;
    }
    for (const char* option : {"--check", "--init", "--set-password", "--delete"}) {
      EXPECT_TRUE(Contains(shown.out, option)) << option << " in " << manual;
    }
  }
}

// The desktop icons are drawn from APP_ICON; a redrawn APP_ICON needs them
// made again (the command is in make_icons.py).
TEST_F(PackagingTest, DesktopIconsAreThoseOfTheProgramsIcon) {
  const fs::path source = std::getenv("ZUPO_SOURCE_DIR");
  const Outcome made = Run("python3 " + (source / "packaging/icons/make_icons.py").string() + " " +
                           (source / "src/resources/icons/app_icon.xpm").string() + " " + scratch_.string());
  // Has to stop the test here: without the icons just made, the comparisons below would say
  // nothing about the stored ones.
  ASSERT_EQ(made.status, 0) << made.err;
  for (const char* icon : {"zupo-32.png", "zupo-48.png", "zupo-64.png", "zupo-128.png", "zupo.svg"}) {
    // Compared byte for byte, so the script must give the same bytes on every run, not just the
    // same picture.
    EXPECT_EQ(ReadAll(scratch_ / icon), ReadAll(source / "packaging/icons" / icon)) << icon;
  }
}

TEST_F(PackagingTest, LinkOrCopyOfZupoFindsTheNotifierOrSaysWhereItLooked) {
  const fs::path prefix = Install();
  fs::create_directories(scratch_ / "link" / "bin");
  // No notifier lies near the link itself; it is found only if zupo follows the link to the
  // installed program.
  fs::create_symlink(prefix / "bin/zupo", scratch_ / "link/bin/zupo");
  // Without a display the notifier itself answers: it was found and started.
  const Outcome linked = Run("env -u DISPLAY -u WAYLAND_DISPLAY " + (scratch_ / "link/bin/zupo").string());
  EXPECT_EQ(linked.status, 1);
  EXPECT_TRUE(Contains(linked.err, "no X11 display")) << linked.err;

  fs::create_directories(scratch_ / "copy" / "bin");
  // A real copy leads nowhere else, so both places looked in, next to it and under libexec, must
  // be named. The status is 1 here as for the link, and only the message tells the two failures
  // apart.
  fs::copy_file(prefix / "bin/zupo", scratch_ / "copy/bin/zupo");
  fs::permissions(scratch_ / "copy/bin/zupo", fs::perms::owner_all);
  const Outcome copied = Run("env -u DISPLAY " + (scratch_ / "copy/bin/zupo").string());
  EXPECT_EQ(copied.status, 1);
  EXPECT_TRUE(Contains(copied.err, "cannot find zupo-notifier")) << copied.err;
  EXPECT_TRUE(Contains(copied.err, (scratch_ / "copy/bin/zupo-notifier").string())) << copied.err;
  EXPECT_TRUE(Contains(copied.err, (scratch_ / "copy/libexec/zupo/zupo-notifier").string())) << copied.err;
}

TEST_F(PackagingTest, DebianPackageDependsOnRunTimePackagesOnlyAndRunsUnpacked) {
  const Outcome packed = Run("cd " + scratch_.string() + " && " + ZUPO_CPACK + " -G DEB --config " + build_ +
                             "/CPackConfig.cmake");
  ASSERT_EQ(packed.status, 0) << packed.out << packed.err;
  // The name contains the package revision 1 and the architecture, so this test expects an amd64
  // build.
  const fs::path deb = scratch_ / ("zupo_" ZUPO_VERSION "-1_amd64.deb");
  ASSERT_TRUE(fs::exists(deb)) << packed.out;
  // Debian's own check finds no error (its warnings are not looked at).
  const Outcome checked = Run("lintian --tag-display-limit 0 " + deb.string());
  // The newline put in front lets a tag on the very first line match the same pattern as one
  // further down.
  EXPECT_FALSE(Contains("\n" + checked.out, "\nE: ")) << checked.out << checked.err;

  const std::string depends = Run("dpkg-deb -f " + deb.string() + " Depends").out;
  for (const char* needed : {"libqt6widgets6", "qt6-qpa-plugins", "libssl3", "libasound2", "fonts-ipafont-gothic"}) {
    EXPECT_TRUE(Contains(depends, needed)) << needed << " in " << depends;
  }
  // These are parts of names: "-dev" rules out every development package, and "gtest" would match
  // libgtest-dev.
  for (const char* buildOrTest : {"-dev", "gtest", "cmake", "dovecot", "xvfb", "clang"}) {
    EXPECT_FALSE(Contains(depends, buildOrTest)) << buildOrTest << " in " << depends;
  }

  const fs::path root = scratch_ / "root";
  // dpkg -x only unpacks: it needs no root rights, runs no package scripts and leaves the package
  // database alone.
  ASSERT_EQ(Run("dpkg -x " + deb.string() + " " + root.string()).status, 0);
  const fs::path doc = root / "usr/share/doc/zupo";
  EXPECT_TRUE(fs::is_regular_file(doc / "ZUPO.HTM"));
  EXPECT_TRUE(Contains(ReadAll(doc / "copyright"),
                       "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
  EXPECT_TRUE(Contains(ReadAll(doc / "copyright"), "\nLicense: MIT\n"));
  const Outcome changelog = Run("zcat " + (doc / "changelog.Debian.gz").string());
  EXPECT_TRUE(changelog.out.starts_with("zupo (" ZUPO_VERSION "-1) ")) << changelog.out;
  const std::string zupo = (root / "usr/bin/zupo").string();
  EXPECT_EQ(Run(zupo + " --version").out, "zupo " ZUPO_VERSION "\n");
  const Outcome misspelt = Run(zupo + " --chek");
  EXPECT_EQ(misspelt.status, 2);
  // The usage text goes to standard error, so a script that reads the listing never takes it for
  // mail.
  EXPECT_EQ(misspelt.out, "");
  EXPECT_TRUE(Contains(misspelt.err, "unknown option --chek\nUsage: zupo")) << misspelt.err;
  // The package's version is the one the profile is stamped with.
  EXPECT_STREQ(texts::kVersionStamp, "Version " ZUPO_VERSION);

  // Two sessions, one for each of the two checks below, which both use the same profile and port.
  Pop3ScriptServer server({OneMessage(), OneMessage()});
  const std::string check = "ZUPO_PASSWORD=secret " + zupo + " --check " + ProfileFor(server);
  const Outcome listed = Run(check);
  EXPECT_EQ(listed.status, 0) << listed.err;
  // The columns are number, name, address and subject, separated by tabs; name and address are the
  // two halves of the From line.
  EXPECT_EQ(listed.out, "1\tHanako\thanako@example.jp\tlunch\n");
  // A list nobody can read is a failure, not an empty mailbox.
  const Outcome full = Run(check, "/dev/full");
  // Every write to /dev/full fails as on a full disk. The mail dialogue itself succeeds, so the
  // status of 1 comes from the output alone.
  EXPECT_EQ(full.status, 1);
  EXPECT_TRUE(Contains(full.err, "出力を書き込めません")) << full.err;
}

TEST_F(PackagingTest, RunModeInstallsNothingOnlyTheTestsNeed) {
  // With --dry-run the script only lists what it would install, so the test changes nothing on the
  // machine.
  const std::string script = std::string(std::getenv("ZUPO_SOURCE_DIR")) + "/scripts/install-deps.sh --dry-run ";
  auto packages = [&](const std::string& mode) {
    const Outcome listed = Run(script + mode);
    EXPECT_EQ(listed.status, 0) << listed.err;
    std::vector<std::string> names;
    std::istringstream lines(listed.out);
    for (std::string kind, name, rest; lines >> kind >> name;) {
      // A line of the kind "package" has a third word, which is read off here so that the next
      // round starts at a kind again; lines of other kinds have two words.
      if (kind == "package") lines >> rest;
      names.push_back(name);
    }
    return names;
  };
  const std::vector<std::string> run = packages("run");
  const std::vector<std::string> test = packages("test");
  for (const char* needed : {"cmake", "ninja-build", "g++", "qt6-base-dev", "libssl-dev", "libasound2-dev",
                             "fonts-ipafont-gothic"}) {
    EXPECT_NE(std::find(run.begin(), run.end(), needed), run.end()) << needed;
  }
  for (const std::string& name : run) {
    // What run mode installs must be a subset of what test mode does, so a machine set up for the
    // tests can also run the program.
    EXPECT_NE(std::find(test.begin(), test.end(), name), test.end()) << name << " not in the test mode";
    for (const char* testOnly : {"gtest", "gmock", "benchmark", "xvfb", "xdotool", "xauth", "dovecot", "mailutils",
                                 "inetd", "clang", "imagemagick", "desktop-file-utils", "openbox", "xterm"}) {
      EXPECT_FALSE(Contains(name, testOnly)) << name << " is installed by scripts/run.sh";
    }
  }
  // Shows that the test mode does list one of the packages forbidden above, so the two lists
  // really differ.
  EXPECT_NE(std::find(test.begin(), test.end(), "dovecot-pop3d"), test.end());
}

}  // namespace
