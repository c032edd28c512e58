#include "scripted_sockets.h"

#include <algorithm>
#include <cstring>

namespace {

class ScriptedStream : public SocketStream {
 public:
  ScriptedStream(StreamScript script, std::shared_ptr<StreamRecord> record)
      : script_(std::move(script)), record_(std::move(record)) {}

  bool Connect(const Ipv4Address& address, std::uint16_t port, SocketDeadline) override {
    record_->connectedTo = address;
    record_->port = port;
    return !script_.refuseConnect;
  }
  bool ConnectTo(const IpAddress& address, std::uint16_t port, SocketDeadline deadline) override {
    const auto* v6 = std::get_if<Ipv6Address>(&address);
    if (!v6) return Connect(std::get<Ipv4Address>(address), port, deadline);
    record_->connectedTo6 = *v6;
    record_->port = port;
    return !script_.refuseConnect;
  }
  long Send(const char* bytes, std::size_t count, SocketDeadline) override {
    record_->sent.append(bytes, count);
    return long(count);
  }
  long Receive(char* buffer, std::size_t size, SocketDeadline) override {
    if (script_.chunks.empty()) return 0;
    std::optional<std::string>& chunk = script_.chunks.front();
    if (!chunk) {
      script_.chunks.pop_front();
      return -1;
    }
    std::size_t n = std::min(size, chunk->size());
    std::memcpy(buffer, chunk->data(), n);
    chunk->erase(0, n);
    if (chunk->empty()) script_.chunks.pop_front();
    return long(n);
  }

 private:
  StreamScript script_;
  std::shared_ptr<StreamRecord> record_;
};

}  // namespace

ScriptedSockets::ScriptedSockets() { SetSocketApi(this); }
ScriptedSockets::~ScriptedSockets() { SetSocketApi(nullptr); }

std::vector<Ipv4Address> ScriptedSockets::LookUpName(const std::string& name) {
  auto found = names.find(name);
  return found == names.end() ? std::vector<Ipv4Address>{} : found->second;
}

std::vector<IpAddress> ScriptedSockets::LookUpHost(const std::string& name) {
  auto found = hosts.find(name);
  return found == hosts.end() ? SocketApi::LookUpHost(name) : found->second;
}

std::optional<std::string> ScriptedSockets::LookUpAddress(const Ipv4Address& address) {
  auto found = reverseNames.find(address);
  if (found == reverseNames.end()) return std::nullopt;
  return found->second;
}

std::unique_ptr<SocketStream> ScriptedSockets::OpenStream() {
  StreamScript script;
  if (!scripts.empty()) {
    script = std::move(scripts.front());
    scripts.pop_front();
  }
  if (script.failOpen) return nullptr;
  auto record = std::make_shared<StreamRecord>();
  streams.push_back(record);
  return std::make_unique<ScriptedStream>(std::move(script), record);
}
