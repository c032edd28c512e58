// A session bus of our own (what dbus-run-session starts) that starts no
// service by itself (the machine's notification daemons are activatable):
// only what a test starts answers. It ends with the object.
#pragma once

#include <filesystem>
#include <string>

#include "qt_x_display.h"

class PrivateSessionBus {
 public:
  // The bus listens on a socket in `dir`, which must outlive it.
  explicit PrivateSessionBus(const std::filesystem::path& dir);

  bool Ready() const;
  const std::string& Address() const { return address_; }
  // Whether a program on the bus has taken the name.
  bool NameOwned(const std::string& name) const;

 private:
  std::filesystem::path socket_;
  std::string address_;
  XProgram daemon_;
};
