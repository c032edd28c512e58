// Host look-up and address conversion through the system resolver.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/net/winsock.h"

namespace {

const char kLoopback[4] = {127, 0, 0, 1};

// Walks the list to its closing null pointer, because a system may list more than one address for
// localhost and in any order.
bool ListsLoopback(const HOSTENT* entry) {
  for (char** address = entry->h_addr_list; *address; ++address) {
    if (std::memcmp(*address, kLoopback, 4) == 0) return true;
  }
  return false;
}

TEST(SocketLookup, LocalhostByName) {
  const HOSTENT* entry = gethostbyname("localhost");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->h_addrtype == AF_INET && entry->h_length == 4 && ListsLoopback(entry));
}

TEST(SocketLookup, DottedLoopbackByAddress) {
  const DWORD address = inet_addr("127.0.0.1");
  EXPECT_EQ(std::memcmp(&address, kLoopback, 4), 0);
  const HOSTENT* entry = gethostbyaddr(reinterpret_cast<const char*>(&address), 4, AF_INET);
  ASSERT_NE(entry, nullptr);
  // The name itself depends on the machine's host configuration, so the test asks just that there
  // is one.
  EXPECT_GT(std::strlen(entry->h_name), 0u);
  EXPECT_TRUE(ListsLoopback(entry));
  EXPECT_EQ(entry->h_addr_list[1], nullptr);
}

TEST(SocketLookup, AddressTexts) {
  struct Case {
    const char* text;
    DWORD expected;  // as the bytes lie in memory
  };
  // Builds the expected value through memory instead of as a number, so the table holds on either
  // byte order.
  auto bytes = [](BYTE a, BYTE b, BYTE c, BYTE d) {
    const BYTE in[4] = {a, b, c, d};
    DWORD value;
    std::memcpy(&value, in, 4);
    return value;
  };
  const Case cases[] = {
      {"192.168.10.200", bytes(192, 168, 10, 200)},
      {"10.1", bytes(10, 0, 0, 1)},  // the short forms of the C library
      {"mail.example.jp", INADDR_NONE},
      {"1.2.3.256", INADDR_NONE},
      {"", INADDR_NONE},
      {nullptr, INADDR_NONE},
  };
  for (const Case& c : cases) {
    // The fallback text is needed because streaming a null char pointer is not allowed.
    EXPECT_EQ(inet_addr(c.text), c.expected) << (c.text ? c.text : "(null)");
  }
}

TEST(SocketLookup, PortInNetworkOrder) {
  const WORD port = htons(110);
  BYTE wire[2];
  std::memcpy(wire, &port, 2);
  // 110 is 0x006E, and the high byte goes first on the wire.
  EXPECT_EQ(wire[0], 0);
  EXPECT_EQ(wire[1], 110);
  static_assert(htons(htons(0x1234)) == 0x1234);
}

}  // namespace
