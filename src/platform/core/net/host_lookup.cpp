#include "platform/core/net/host_lookup.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/net/socket_posix.h"

namespace {

constexpr std::uint8_t kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};

// "192.0.2.1" (four decimal parts), "[::1]" and "::1" are addresses; any
// other text is a name, even one that begins with a digit.
std::optional<IpAddress> AddressLiteral(const std::string& host) {
  if (const auto v4 = ParseIpv4Address(host.c_str())) return *v4;
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    return ParseIpv6Address(host.substr(1, host.size() - 2).c_str());
  }
  return ParseIpv6Address(host.c_str());
}

}  // namespace

// What the resolver's thread hands over; it outlives a look-up given up.
// Its pipe becomes readable once the answer is there.
struct HostLookUp::Shared {
  std::string host;
  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;
  std::vector<IpAddress> found;
  int signal[2] = {-1, -1};

  Shared() = default;
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;
  ~Shared() {
    for (int fd : signal) {
      if (fd >= 0) ::close(fd);
    }
  }

  bool Done() {
    const std::lock_guard lock(mutex);
    return done;
  }
  void Answer(std::vector<IpAddress> addresses) {
    const std::lock_guard lock(mutex);
    found = std::move(addresses);
    done = true;
    answered.notify_all();
    if (signal[1] >= 0) (void)!::write(signal[1], "", 1);
  }
};

namespace {

// The resolver cannot be interrupted, so a look-up given up leaves its thread
// running until the resolver returns. At most one such thread runs: the
// newest one started, kept here.
std::mutex RunningMutex;
std::shared_ptr<HostLookUp::Shared> Running;

}  // namespace

HostLookUp::HostLookUp(const std::string& host)
    : host_(host), deadline_(std::chrono::steady_clock::now() + std::chrono::seconds(SocketTimeout())) {
  if (const auto literal = AddressLiteral(host)) {
    shared_ = std::make_shared<Shared>();
    shared_->found = {*literal};
    shared_->done = true;
    return;
  }
  before_ = StartOrJoin();
}

HostLookUp::~HostLookUp() = default;

std::shared_ptr<HostLookUp::Shared> HostLookUp::StartOrJoin() {
  const std::lock_guard lock(RunningMutex);
  if (Running && !Running->Done()) {
    if (Running->host != host_) return Running;  // another host's: wait for it to end
    shared_ = Running;                           // the same host's: its answer is ours
    return nullptr;
  }
  shared_ = std::make_shared<Shared>();
  shared_->host = host_;
  if (::pipe2(shared_->signal, O_CLOEXEC | O_NONBLOCK) != 0) shared_->signal[0] = shared_->signal[1] = -1;
  Running = shared_;
  SocketApi& api = CurrentSocketApi();
  std::thread([shared = shared_, &api] { shared->Answer(api.LookUpHost(shared->host)); }).detach();
  return nullptr;
}

// Without a pipe the wait is ready at once: the caller looks again at once.
DescriptorWait HostLookUp::Waiting() const {
  if (answered_) return {};
  const Shared* pending = shared_ ? shared_.get() : before_.get();
  return {pending ? pending->signal[0] : -1};
}

bool HostLookUp::WaitFor(std::chrono::milliseconds wait) {
  if (answered_) return true;
  const SocketDeadline until = std::min(deadline_, std::chrono::steady_clock::now() + wait);
  while (!shared_) {
    if (before_) {
      std::unique_lock lock(before_->mutex);
      if (!before_->answered.wait_until(lock, until, [&] { return before_->done; })) return GiveUpAtDeadline();
    }
    before_ = StartOrJoin();
  }
  before_.reset();
  std::unique_lock lock(shared_->mutex);
  shared_->answered.wait_until(lock, until, [&] { return shared_->done; });
  if (!shared_->done) return GiveUpAtDeadline();
  for (const IpAddress& address : shared_->found) addresses_.push_back(ToIn6Addr(address));
  answered_ = true;
  return true;
}

bool HostLookUp::GiveUpAtDeadline() {
  if (std::chrono::steady_clock::now() < deadline_) return false;
  timedOut_ = true;
  answered_ = true;
  return true;
}

std::vector<IN6_ADDR> LookUpHostAddresses(const std::string& host) {
  HostLookUp lookUp(host);
  while (!lookUp.WaitFor(std::chrono::hours(1))) {
  }
  return lookUp.Addresses();
}

IN6_ADDR ToIn6Addr(const IpAddress& address) {
  IN6_ADDR result{};
  if (const auto* v4 = std::get_if<Ipv4Address>(&address)) {
    std::memcpy(result.s6_addr, kMappedPrefix, sizeof kMappedPrefix);
    std::memcpy(result.s6_addr + sizeof kMappedPrefix, v4->data(), v4->size());
  } else {
    std::memcpy(result.s6_addr, std::get<Ipv6Address>(address).data(), sizeof result.s6_addr);
  }
  return result;
}

IpAddress FromIn6Addr(const IN6_ADDR& address) {
  if (std::memcmp(address.s6_addr, kMappedPrefix, sizeof kMappedPrefix) == 0) {
    Ipv4Address v4;
    std::memcpy(v4.data(), address.s6_addr + sizeof kMappedPrefix, v4.size());
    return v4;
  }
  Ipv6Address v6;
  std::memcpy(v6.data(), address.s6_addr, v6.size());
  return v6;
}
