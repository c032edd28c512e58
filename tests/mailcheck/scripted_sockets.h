// An injected socket interface for the mail check's tests: host look-ups
// from tables, and streams that play a scripted POP3 dialogue (the language
// of the loopback scripted server) or bare chunks, and keep what the client
// sent. A dialogue the client did not follow fails the test.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/net/socket_api.h"
#include "pop3_script_server/pop3_script.h"

// What one stream does: the dialogue, when there is one; else the chunks,
// whatever the client sends. A chunk of none is a receive error; after the
// last chunk the peer has closed the connection.
struct StreamScript {
  bool failOpen = false;  // no stream can be made: socket fails
  bool refuseConnect = false;
  std::deque<std::optional<std::string>> chunks{};
  std::optional<Pop3Session> dialogue{};
  // A descriptor standing for the socket's readiness (a pipe's reading
  // end): each byte in it lets one receive through; while it holds none, a
  // receive that must not wait finds nothing yet. -1: always ready.
  int gate = -1;
  // The same for a connect: while it holds no byte the connect is under way,
  // a byte ends it as scripted. -1: at once.
  int connectGate = -1;
  // And for a send that must not wait: each byte lets one through, taking at
  // most sendPart bytes.
  int sendGate = -1;
  std::size_t sendPart = std::size_t(-1);
};

// A stream that plays the dialogue.
StreamScript Dialogue(Pop3Session session);

struct StreamRecord {
  std::optional<Ipv4Address> connectedTo;  // the address of the connect, if one came
  std::optional<Ipv6Address> connectedTo6;  // or of an IPv6 connect
  std::uint16_t port = 0;
  std::string sent;
  std::vector<std::string> failures;  // of the dialogue: lines it did not expect
};

class ScriptedSockets : public SocketApi {
 public:
  ScriptedSockets();   // installs itself
  ~ScriptedSockets() override;  // restores the system sockets; reports Failures()

  std::map<std::string, std::vector<Ipv4Address>> names;
  std::map<Ipv4Address, std::string> reverseNames;
  // Names with IPv6 addresses, in resolver order; other names give `names`.
  std::map<std::string, std::vector<IpAddress>> hosts;
  // Scripts for the streams opened from now on, in order; a stream without
  // one accepts its connect and is closed by the peer at once.
  std::deque<StreamScript> scripts;
  // Every stream opened so far.
  std::vector<std::shared_ptr<StreamRecord>> streams;

  // The dialogue failures of every stream.
  std::vector<std::string> Failures() const;

  std::vector<Ipv4Address> LookUpName(const std::string& name) override;
  std::vector<IpAddress> LookUpHost(const std::string& name) override;
  std::optional<std::string> LookUpAddress(const Ipv4Address& address) override;
  std::unique_ptr<SocketStream> OpenStream() override;
};
