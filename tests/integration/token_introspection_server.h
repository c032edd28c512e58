// The OAuth2 token introspection end point (RFC 7662) a private dovecot asks
// about the tokens its clients present: an HTTP server on 127.0.0.1 (an
// ephemeral port, its own thread) that calls one token active, for one user.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

class TokenIntrospectionServer {
 public:
  TokenIntrospectionServer(std::string activeToken, std::string user);
  ~TokenIntrospectionServer();  // stops serving
  TokenIntrospectionServer(const TokenIntrospectionServer&) = delete;
  TokenIntrospectionServer& operator=(const TokenIntrospectionServer&) = delete;

  std::string Url() const;
  int Requests() const { return requests_; }

 private:
  void Serve();
  void Answer(int connection);

  std::string activeToken_;
  std::string user_;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};
