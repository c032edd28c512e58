// Finding the addresses of the POP3 server: IPv6 and IPv4 alike, without
// letting a slow resolver hold the program's one thread past the time-out.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/net/winsock.h"
#include "platform/core/window/descriptor_watch.h"

// One look-up of a host, started at once: a dotted-decimal IPv4 address of
// four parts, or an IPv6 address text, bare or in brackets ("::1", "[::1]"),
// is its own answer (no reverse look-up); anything else is a name that
// the resolver looks up on a thread of its own. Past the socket time-out the
// look-up is given up and answers empty, as for an unknown host (the resolver
// cannot be interrupted: its thread ends when the resolver returns). At most
// one resolver thread runs: a look-up of the host it is resolving takes its
// answer, one of another host waits for it to end before starting its own.
class HostLookUp {
 public:
  explicit HostLookUp(const std::string& host);
  ~HostLookUp();
  HostLookUp(const HostLookUp&) = delete;
  HostLookUp& operator=(const HostLookUp&) = delete;

  // Waits at most `wait` for the answer; true once it is known (found, not
  // found, or out of time).
  bool WaitFor(std::chrono::milliseconds wait);
  // What a caller that waits in its message loop watches until Deadline():
  // readable once the resolver has answered (or has answered the look-up
  // of another host that had to end first); ready at once when answered.
  DescriptorWait Waiting() const;
  SocketDeadline Deadline() const { return deadline_; }
  // True when the look-up was given up at the time-out.
  bool TimedOut() const { return timedOut_; }
  // Every address found, in the resolver's order, IPv4 ones IPv4-mapped;
  // empty while unanswered and when not found.
  const std::vector<IN6_ADDR>& Addresses() const { return addresses_; }

  struct Shared;

 private:
  // Starts the resolver's thread or takes the one running for this host;
  // returns the running look-up of another host, which must end first.
  std::shared_ptr<Shared> StartOrJoin();
  bool GiveUpAtDeadline();  // true (timed out) once the deadline has passed

  std::string host_;
  std::shared_ptr<Shared> shared_;  // null while another host's look-up runs
  std::shared_ptr<Shared> before_;  // that one, while it runs
  SocketDeadline deadline_;
  bool answered_ = false;
  bool timedOut_ = false;
  std::vector<IN6_ADDR> addresses_;
};

// The addresses of a host as HostLookUp finds them, waiting for the answer.
std::vector<IN6_ADDR> LookUpHostAddresses(const std::string& host);

// IPv4-mapped addresses (::ffff:a.b.c.d) and the IPv4 ones they stand for.
IN6_ADDR ToIn6Addr(const IpAddress& address);
IpAddress FromIn6Addr(const IN6_ADDR& address);
