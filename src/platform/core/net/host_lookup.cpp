#include "platform/core/net/host_lookup.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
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
  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;
  std::vector<IpAddress> found;
};

HostLookUp::HostLookUp(const std::string& host)
    : shared_(std::make_shared<Shared>()), deadline_(std::chrono::steady_clock::now() + std::chrono::seconds(SocketTimeout())) {
  if (const auto literal = AddressLiteral(host)) {
    shared_->found = {*literal};
    shared_->done = true;
    return;
  }
  SocketApi& api = CurrentSocketApi();
  std::thread([shared = shared_, &api, host] {
    std::vector<IpAddress> found = api.LookUpHost(host);
    const std::lock_guard lock(shared->mutex);
    shared->found = std::move(found);
    shared->done = true;
    shared->answered.notify_all();
  }).detach();
}

HostLookUp::~HostLookUp() = default;

bool HostLookUp::WaitFor(std::chrono::milliseconds wait) {
  if (answered_) return true;
  std::unique_lock lock(shared_->mutex);
  const SocketDeadline until = std::min(deadline_, std::chrono::steady_clock::now() + wait);
  shared_->answered.wait_until(lock, until, [&] { return shared_->done; });
  if (shared_->done) {
    for (const IpAddress& address : shared_->found) addresses_.push_back(ToIn6Addr(address));
  } else if (std::chrono::steady_clock::now() >= deadline_) {
    timedOut_ = true;
  } else {
    return false;
  }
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
