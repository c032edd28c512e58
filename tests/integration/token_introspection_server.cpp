/*
 * Answers HTTP introspection requests on a loopback port from one background thread, one
 * connection after another. The constructor opens the listener before it starts the thread; the
 * thread then alternates between waiting and answering until the destructor raises the stop flag.
 * A request is counted and judged only once it has been read in full.
 */
#include "token_introspection_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "support/loopback_listener.h"

TokenIntrospectionServer::TokenIntrospectionServer(std::string activeToken, std::string user)
    : activeToken_(std::move(activeToken)), user_(std::move(user)) {
  listener_ = ListenOnLoopback(8, &port_);
  if (listener_ < 0) throw std::runtime_error("token introspection server: no socket on 127.0.0.1");
  thread_ = std::thread([this] { Serve(); });
}

TokenIntrospectionServer::~TokenIntrospectionServer() {
  stopping_ = true;
  // Joined before the close, so that Serve never polls a closed descriptor.
  thread_.join();
  ::close(listener_);
}

std::string TokenIntrospectionServer::Url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/introspect";
}

void TokenIntrospectionServer::Serve() {
  while (!stopping_) {
    pollfd listening{listener_, POLLIN, 0};
    // The 50 ms limit brings the loop back to stopping_, so the join ends even when no client
    // connects.
    if (::poll(&listening, 1, 50) <= 0) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    Answer(connection);
    ::close(connection);
  }
}

// One request per connection: the form body holds "token=...".
void TokenIntrospectionServer::Answer(int connection) {
  std::string request;
  char chunk[4096];
  for (;;) {
    const std::size_t headerEnd = request.find("\r\n\r\n");
    if (headerEnd != std::string::npos) {
      const std::size_t lengthAt = request.find("Content-Length: ");
      const std::size_t length =
          lengthAt == std::string::npos ? 0 : std::stoul(request.substr(lengthAt + 16, 12));
      // The 4 is the blank line itself: with headerEnd 120 and a length of 30, reading goes on
      // until 154 bytes are there.
      if (request.size() >= headerEnd + 4 + length) break;
    }
    pollfd readable{connection, POLLIN, 0};
    if (::poll(&readable, 1, 2000) <= 0) return;
    const ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
    if (n <= 0) return;
    request.append(chunk, std::size_t(n));
  }
  ++requests_;
  // An & or the end must follow, or a longer token beginning with the active one would pass.
  const bool active = request.find("token=" + activeToken_ + "&") != std::string::npos ||
                      request.ends_with("token=" + activeToken_);
  const std::string body = active ? "{\"active\":true,\"username\":\"" + user_ + "\"}" : "{\"active\":false}";
  const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
}
