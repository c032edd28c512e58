// Sockets for the fuzz targets: every stream connects and then receives
// the chunks queued for it, as a server would send them; once they are used
// up the server has closed the connection. What the client sends is dropped.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/core/net/socket_api.h"

class ReplaySockets : public SocketApi {
 public:
  ReplaySockets();   // installs itself
  ~ReplaySockets() override;

  // The chunks of the next stream opened.
  std::deque<std::string> chunks;

  std::vector<Ipv4Address> LookUpName(const std::string& name) override;
  std::optional<std::string> LookUpAddress(const Ipv4Address& address) override;
  std::unique_ptr<SocketStream> OpenStream() override;
};

class FuzzedDataProvider;

// Cuts the rest of the input into chunks of 1 to 2048 bytes, their lengths
// taken from the input too.
std::deque<std::string> ServerChunks(FuzzedDataProvider& input);
