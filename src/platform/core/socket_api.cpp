/*
 * Hands out the socket implementation in use: the replacement while one is set, else the POSIX
 * one, which setting null brings back.
 */
#include "platform/core/socket_api.h"

#include "platform/core/socket_posix.h"

namespace {
SocketApi* replacement = nullptr;
}

void SetSocketApi(SocketApi* api) { replacement = api; }

SocketApi& CurrentSocketApi() { return replacement ? *replacement : PosixSocketApi(); }
