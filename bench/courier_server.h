// Courier's POP3 server for the benchmarks, unpacked from its Debian
// packages into a folder of its own (bench/courier_unpack.sh; it cannot be
// installed beside dovecot): couriertcpd on a free port of 127.0.0.1 starts
// bench_courier_login for each connection, which starts courierpop3d on a
// Maildir in a temporary directory once USER and PASS match. Stopped and
// removed with the object.
#pragma once

#include <filesystem>
#include <string>

#include "maildir_server_fixture.h"

class CourierServer : public MaildirServerFixture {
 public:
  // `root`: the folder the packages were unpacked into; `login`: the
  // bench_courier_login program. Throws std::runtime_error when a program is
  // missing or the server does not come up.
  CourierServer(const std::filesystem::path& root, const std::filesystem::path& login, const std::string& user,
                const std::string& password);
};
