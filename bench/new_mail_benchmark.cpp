// The end of a check of a large mailbox: counting its new mail against the
// check before, and the [Alias] look-up of every sender, at 1,000 to 100,000
// messages. The table behind the alias look-ups is read once per check; the
// per-message profile read it replaced is measured beside it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <fstream>
#include <string>

#include "mailcheck/alias_names.h"
#include "mailcheck/message_ids.h"
#include "platform/core/store/profile.h"

namespace {

constexpr int kAliases = 1000;
constexpr unsigned kSettleSeconds = 3;

std::string MessageId(int i) { return "<" + std::to_string(i) + ".zupo@mail.example.jp>"; }
std::string Sender(int i) { return "sender" + std::to_string(i % (2 * kAliases)) + "@example.jp"; }

// A poll that finds one message in a hundred new.
void CountNewMail(benchmark::State& state) {
  const int messages = int(state.range(0));
  MessageIdTable previous, current;
  for (int i = 0; i < messages; ++i) {
    previous.push_back(MessageId(i));
    current.push_back(MessageId(i % 100 == 0 ? messages + i : i));
  }
  for (auto _ : state) benchmark::DoNotOptimize(CountNewMessages(&current, &previous, messages));
  state.SetItemsProcessed(state.iterations() * messages);
}
BENCHMARK(CountNewMail)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A profile of 1,000 aliases; half the senders have one. The profile store
// keeps the text of a file only once its last change is a few seconds old,
// as a profile is during a check, so the profile is left to settle first.
class AliasProfile {
 public:
  AliasProfile() {
    char pattern[] = "/tmp/zupo-bench-alias-XXXXXX";
    path_ = std::string(::mkdtemp(pattern)) + "/zupo.ini";
    std::ofstream profile(path_);
    profile << "[Network]\nHOST=127.0.0.1\n[Alias]\n";
    for (int i = 0; i < kAliases; ++i) profile << "sender" << i << "@example.jp=Name " << i << "\n";
    profile.close();
    ::sleep(kSettleSeconds);
  }
  ~AliasProfile() {
    ::unlink(path_.c_str());
    ::rmdir(path_.substr(0, path_.rfind('/')).c_str());
  }
  const char* Path() const { return path_.c_str(); }

 private:
  std::string path_;
};

const AliasProfile& Profile() {
  static const AliasProfile profile;
  return profile;
}

void AliasTablePerCheck(benchmark::State& state) {
  const int messages = int(state.range(0));
  const AliasProfile& profile = Profile();
  for (auto _ : state) {
    AliasNames aliases = AliasNames::FromProfile(profile.Path());
    for (int i = 0; i < messages; ++i) benchmark::DoNotOptimize(aliases.NameOf(Sender(i)));
  }
  state.SetItemsProcessed(state.iterations() * messages);
}
BENCHMARK(AliasTablePerCheck)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void AliasProfileReadPerMessage(benchmark::State& state) {
  const int messages = int(state.range(0));
  const AliasProfile& profile = Profile();
  for (auto _ : state) {
    for (int i = 0; i < messages; ++i) {
      char alias[256];
      benchmark::DoNotOptimize(
          GetPrivateProfileString("Alias", Sender(i).c_str(), "", alias, sizeof alias, profile.Path()));
    }
  }
  state.SetItemsProcessed(state.iterations() * messages);
}
BENCHMARK(AliasProfileReadPerMessage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
