#include "platform/core/net/socket_api.h"

#include "platform/core/net/socket_posix.h"

namespace {
SocketApi* replacement = nullptr;
}

void SetSocketApi(SocketApi* api) { replacement = api; }

SocketApi& CurrentSocketApi() { return replacement ? *replacement : PosixSocketApi(); }
