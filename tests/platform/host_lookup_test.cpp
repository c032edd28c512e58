// The host look-up: address texts answered at once, names resolved off the
// caller's thread, and a resolver that hangs given up at the socket time-out.
#include "platform/core/net/host_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

IN6_ADDR Mapped(Ipv4Address v4) { return ToIn6Addr(v4); }

bool Same(const std::vector<IN6_ADDR>& a, const std::vector<IN6_ADDR>& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](const IN6_ADDR& x, const IN6_ADDR& y) {
           return std::memcmp(x.s6_addr, y.s6_addr, sizeof x.s6_addr) == 0;
         });
}

constexpr Ipv6Address kLoopback6{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};

// A resolver that answers "dual.example" only once the test lets it, and
// counts the names it was asked.
class GatedResolver : public SocketApi {
 public:
  std::vector<Ipv4Address> LookUpName(const std::string&) override { return {}; }
  std::vector<IpAddress> LookUpHost(const std::string& name) override {
    std::unique_lock lock(mutex_);
    ++asked_;
    opened_.wait(lock, [&] { return open_; });
    ++finished_;
    opened_.notify_all();
    if (name != "dual.example") return {};
    return {kLoopback6, Ipv4Address{192, 0, 2, 7}};
  }
  std::optional<std::string> LookUpAddress(const Ipv4Address&) override { return std::nullopt; }
  std::unique_ptr<SocketStream> OpenStream() override { return nullptr; }

  void Open() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    opened_.notify_all();
  }
  int Asked() {
    const std::lock_guard lock(mutex_);
    return asked_;
  }
  // Opens the gate and waits until every look-up has left the resolver.
  void Drain() {
    std::unique_lock lock(mutex_);
    open_ = true;
    opened_.notify_all();
    opened_.wait(lock, [&] { return finished_ == asked_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
  int asked_ = 0;
  int finished_ = 0;
};

int ThreadCount() {
  return int(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                           std::filesystem::directory_iterator{}));
}

// Waits until the process has at most `count` threads, for up to 2 s.
void AwaitThreads(int count) {
  for (int i = 0; i < 200 && ThreadCount() > count; ++i) std::this_thread::sleep_for(10ms);
}

class HostLookUpTest : public testing::Test {
 protected:
  void SetUp() override {
    AwaitThreads(1);  // a resolver thread of a test before may be ending
    threads_ = ThreadCount();
    SetSocketApi(resolver_.get());
  }
  void TearDown() override {
    resolver_->Drain();  // a thread given up may still be inside the resolver
    AwaitThreads(threads_);  // and has not yet handed over its answer
    SetSocketApi(nullptr);
    SetSocketTimeout(60);
  }
  std::unique_ptr<GatedResolver> resolver_ = std::make_unique<GatedResolver>();
  int threads_ = 0;
};

TEST_F(HostLookUpTest, AddressTextsAreTheirOwnAnswer) {
  const struct {
    const char* host;
    IN6_ADDR expected;
  } cases[] = {
      {"::1", ToIn6Addr(kLoopback6)},
      {"[::1]", ToIn6Addr(kLoopback6)},
      {"192.0.2.1", Mapped({192, 0, 2, 1})},
  };
  for (const auto& c : cases) {
    HostLookUp lookUp(c.host);
    EXPECT_TRUE(lookUp.WaitFor(0ms)) << c.host;
    EXPECT_TRUE(Same(lookUp.Addresses(), {c.expected})) << c.host;
  }
  EXPECT_EQ(resolver_->Asked(), 0);
}

TEST_F(HostLookUpTest, NameIsResolvedOffTheCallersThread) {
  HostLookUp lookUp("dual.example");
  EXPECT_FALSE(lookUp.WaitFor(0ms));  // the caller goes on while the resolver works
  EXPECT_FALSE(lookUp.WaitFor(10ms));
  resolver_->Open();
  EXPECT_TRUE(lookUp.WaitFor(10s));
  EXPECT_FALSE(lookUp.TimedOut());
  EXPECT_TRUE(Same(lookUp.Addresses(), {ToIn6Addr(kLoopback6), Mapped({192, 0, 2, 7})}));
  EXPECT_EQ(FromIn6Addr(lookUp.Addresses()[1]), IpAddress(Ipv4Address{192, 0, 2, 7}));
}

TEST_F(HostLookUpTest, HangingResolverIsGivenUpAtTheTimeout) {
  SetSocketTimeout(1);
  const auto start = std::chrono::steady_clock::now();
  HostLookUp lookUp("dual.example");
  while (!lookUp.WaitFor(1h)) {
  }
  EXPECT_TRUE(lookUp.TimedOut());
  EXPECT_TRUE(lookUp.Addresses().empty());
  EXPECT_GE(std::chrono::steady_clock::now() - start, 1s);
}

// Checks that keep timing out against a hanging resolver leave one thread
// inside it, not one each: a look-up of the same host takes the pending
// answer, one of another host waits for the pending one to end. Once the
// resolver returns, its thread ends and the next look-up goes through.
TEST_F(HostLookUpTest, TimedOutLookUpsLeaveAtMostOneResolverThread) {
  SetSocketTimeout(1);
  const int before = threads_;
  for (const char* host : {"dual.example", "dual.example", "other.example"}) {
    HostLookUp lookUp(host);
    while (!lookUp.WaitFor(1h)) {
    }
    EXPECT_TRUE(lookUp.TimedOut()) << host;
    EXPECT_LE(ThreadCount(), before + 1) << host;
  }
  EXPECT_EQ(resolver_->Asked(), 1);

  resolver_->Open();
  HostLookUp next("dual.example");
  while (!next.WaitFor(1h)) {
  }
  EXPECT_FALSE(next.TimedOut());
  EXPECT_EQ(next.Addresses().size(), 2u);
  AwaitThreads(before);
  EXPECT_EQ(ThreadCount(), before) << "the resolver's threads end when it returns";
}

TEST(HostLookUpSystem, LocalhostHasTheIpv4Loopback) {
  const std::vector<IN6_ADDR> found = LookUpHostAddresses("localhost");
  const IN6_ADDR loopback = Mapped({127, 0, 0, 1});
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const IN6_ADDR& a) {
    return std::memcmp(a.s6_addr, loopback.s6_addr, sizeof a.s6_addr) == 0;
  }));
}

}  // namespace
