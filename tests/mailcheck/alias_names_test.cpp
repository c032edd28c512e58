// The [Alias] table a check reads once gives what reading each key would.
#include "mailcheck/alias_names.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/store/profile.h"
#include "trace_log_capture.h"

namespace {

// GetPrivateProfileString serves as the measure: each address is looked up both ways and the
// answers must agree, odd lines included.
TEST(AliasNamesTest, AnswersAsTheProfileDoesForEveryAddress) {
  TraceLogCapture directory(false);
  const std::string profile = directory.Directory() + "/zupo.ini";
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before it is read.
  std::ofstream(profile, std::ios::binary)
      << "[Network]\r\nhana@x=not an alias\r\n"
      << "[Alias]\r\n"
      << "  Hanako@Example.JP  =  Hanako  \r\n"
      << "hanako@example.jp=second of equal keys\r\n"
      << "; taro@x=commented out\r\n"
      << "empty@x=\r\n"
      << "=no key\r\n"
      << "long@x=" << std::string(300, 'n') << "\r\n"
      << "[alias]\n"
      << "jiro@x=Jiro\n";
  const AliasNames aliases = AliasNames::FromProfile(profile.c_str());
  for (const char* address : {"hanako@example.jp", "HANAKO@EXAMPLE.JP", " hanako@example.jp ", "hana@x",
                              "taro@x", "empty@x", "", "long@x", "jiro@x", "JIRO@x", "nobody@x",
                              "a=b"}) {
    // Holds 255 characters and the terminator, so the name of 300 is cut, and NameOf must cut it
    // alike.
    char expected[256];
    int length = GetPrivateProfileString("Alias", address, "", expected, sizeof expected, profile.c_str());
    EXPECT_EQ(aliases.NameOf(address), std::string(expected, std::size_t(length))) << '"' << address << '"';
  }
  // Fixed answers, since two lookups that both found nothing would agree as well. The first of two
  // equal keys wins.
  EXPECT_EQ(aliases.NameOf("hanako@example.jp"), "Hanako");
  // Found although it stands under a second heading, spelled in small letters.
  EXPECT_EQ(aliases.NameOf("jiro@x"), "Jiro");
}

TEST(AliasNamesTest, NoProfileNoAliases) {
  EXPECT_EQ(AliasNames::FromProfile("/nonexistent/zupo.ini").NameOf("a@x"), "");
}

}  // namespace
