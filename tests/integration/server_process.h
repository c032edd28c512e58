// What the real-server fixtures share: free ports of 127.0.0.1 (or ::1), files of
// their private configuration and Maildir, and the server process itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A port of the address nobody listens on right now; the server binds it a
// moment later.
std::uint16_t FreePort(const std::string& listenAddress = "127.0.0.1");
// Whether something accepts connections on the port of the address.
bool Accepts(std::uint16_t port, const std::string& listenAddress = "127.0.0.1");
// Writes the file whole; throws std::runtime_error when it cannot.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
// The file name of the sequence-th message delivered into a Maildir; names
// sort in the order of delivery, which is the order servers number them in.
std::string MaildirName(int sequence);
// The message with LF line ends, as a Unix MTA stores it.
std::string WithLfLineEnds(const std::string& bytes);
// Removes every message from the Maildir's new/ and cur/.
void EmptyMaildir(const std::filesystem::path& maildir);

// One server process in the foreground, its output appended to a file. It
// ends with the process that started it, also when that crashes.
class ServerProcess {
 public:
  ServerProcess() = default;
  ~ServerProcess() { Stop(); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Starts binary with the arguments and waits until every port accepts.
  // False when the server ended or did not come up in time (a port taken
  // meanwhile); it is then stopped.
  bool Start(const std::string& binary, const std::vector<std::string>& arguments,
             const std::filesystem::path& output, const std::vector<std::uint16_t>& ports,
             const std::string& listenAddress = "127.0.0.1");
  void Stop();  // SIGTERM, after a while SIGKILL

 private:
  int pid_ = -1;
};
