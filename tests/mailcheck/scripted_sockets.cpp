/*
 * Stands in for real sockets by playing scripts. OpenStream takes the next script off the queue
 * and gives the stream a record it shares with the test, so what was sent and where it connected
 * can still be read after the stream is gone. A connect starts the script's dialogue, if it has
 * one; sends then feed the player and receives draw its replies, or else the bare chunks. The
 * calls ending in Now first need a byte from their gate, and Descriptor tells which gate to wait
 * on.
 */
#include "scripted_sockets.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "session_player.h"

namespace {

class ScriptedStream : public SocketStream {
 public:
  ScriptedStream(StreamScript script, std::shared_ptr<StreamRecord> record)
      : script_(std::move(script)), record_(std::move(record)) {}

  bool Connect(const Ipv4Address& address, std::uint16_t port, SocketDeadline) override {
    record_->connectedTo = address;
    return Answer(port);
  }
  bool ConnectTo(const IpAddress& address, std::uint16_t port, SocketDeadline deadline) override {
    const auto* v6 = std::get_if<Ipv6Address>(&address);
    if (!v6) return Connect(std::get<Ipv4Address>(address), port, deadline);
    record_->connectedTo6 = *v6;
    return Answer(port);
  }
  long Send(const char* bytes, std::size_t count, SocketDeadline) override {
    record_->sent.append(bytes, count);
    if (player_) {
      player_->Sent(std::string_view(bytes, count));
      // The player dies with the stream, so its failures are copied to the shared record after
      // each send; new ones can arise only there.
      record_->failures = player_->Failures();
    }
    return long(count);
  }
  long ReceiveNow(char* buffer, std::size_t size) override {
    if (!Passes(script_.gate)) return kNotYet;
    return Receive(buffer, size, SocketDeadline::max());
  }
  long ConnectNow(const IpAddress& address, std::uint16_t port, SocketDeadline deadline) override {
    if (!Passes(script_.connectGate)) return kNotYet;
    waitingOn_ = script_.gate;  // what comes next is a wait for the greeting
    return ConnectTo(address, port, deadline) ? 1 : -1;
  }
  long SendNow(const char* bytes, std::size_t count) override {
    // Answered before the gate is asked, so an empty send uses up none of its bytes.
    if (count == 0) return 0;
    if (!Passes(script_.sendGate)) return kNotYet;
    // With a sendPart of 4, an 11-byte send returns 4, and only those 4 bytes reach the record and
    // the player; the caller has to offer the rest again.
    return Send(bytes, std::min(count, script_.sendPart), SocketDeadline::max());
  }
  // The gate of the operation that found nothing yet.
  int Descriptor() const override { return waitingOn_; }

  long Receive(char* buffer, std::size_t size, SocketDeadline) override {
    if (player_) return player_->Receive(buffer, size);
    if (script_.chunks.empty()) return 0;
    std::optional<std::string>& chunk = script_.chunks.front();
    if (!chunk) {
      script_.chunks.pop_front();
      return -1;
    }
    // A chunk larger than the buffer is handed out in pieces: 10 bytes into a buffer of 4 come as
    // 4, 4 and 2, and the chunk leaves the queue with the last piece.
    std::size_t n = std::min(size, chunk->size());
    std::memcpy(buffer, chunk->data(), n);
    chunk->erase(0, n);
    if (chunk->empty()) script_.chunks.pop_front();
    return long(n);
  }

 private:
  // One byte of the gate, if there is one; false (waiting on it) when it holds none.
  bool Passes(int gate) {
    char byte;
    waitingOn_ = gate;
    // An empty pipe makes read return at once only when its reading end is non-blocking, so a gate
    // has to be opened that way.
    return gate < 0 || ::read(gate, &byte, 1) == 1;
  }

  bool Answer(std::uint16_t port) {
    record_->port = port;
    // The refusal comes before the player is made, so a refused connect leaves its address and
    // port in the record but plays no greeting.
    if (script_.refuseConnect) return false;
    if (script_.dialogue) player_.emplace(*script_.dialogue);
    return true;
  }

  StreamScript script_;
  std::shared_ptr<StreamRecord> record_;
  std::optional<SessionPlayer> player_;
  int waitingOn_ = -1;
};

}  // namespace

StreamScript Dialogue(Pop3Session session) {
  StreamScript script;
  script.dialogue = std::move(session);
  return script;
}

ScriptedSockets::ScriptedSockets() { SetSocketApi(this); }

ScriptedSockets::~ScriptedSockets() {
  SetSocketApi(nullptr);
  for (const std::string& failure : Failures()) ADD_FAILURE() << "scripted dialogue: " << failure;
}

std::vector<std::string> ScriptedSockets::Failures() const {
  std::vector<std::string> all;
  for (const auto& stream : streams) all.insert(all.end(), stream->failures.begin(), stream->failures.end());
  return all;
}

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
  // A failed open uses up its script but adds no record: after one failed and one good open,
  // streams[0] belongs to the second script.
  if (script.failOpen) return nullptr;
  auto record = std::make_shared<StreamRecord>();
  streams.push_back(record);
  return std::make_unique<ScriptedStream>(std::move(script), record);
}
