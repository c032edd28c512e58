#include "platform/core/net/host_lookup.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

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
struct HostLookUp::Shared {
  std::string host;
  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;
  std::vector<IpAddress> found;

  bool Done() {
    const std::lock_guard lock(mutex);
    return done;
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
  StartOrJoin();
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
  Running = shared_;
  SocketApi& api = CurrentSocketApi();
  std::thread([shared = shared_, &api] {
    std::vector<IpAddress> found = api.LookUpHost(shared->host);
    const std::lock_guard lock(shared->mutex);
    shared->found = std::move(found);
    shared->done = true;
    shared->answered.notify_all();
  }).detach();
  return nullptr;
}

bool HostLookUp::WaitFor(std::chrono::milliseconds wait) {
  if (answered_) return true;
  const SocketDeadline until = std::min(deadline_, std::chrono::steady_clock::now() + wait);
  while (!shared_) {
    const std::shared_ptr<Shared> other = StartOrJoin();
    if (!other) break;
    std::unique_lock lock(other->mutex);
    if (!other->answered.wait_until(lock, until, [&] { return other->done; })) return GiveUpAtDeadline();
  }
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
