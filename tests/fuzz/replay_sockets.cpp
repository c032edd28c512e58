/*
 * Plays fuzz input as a server's side of a connection: ServerChunks cuts it up, and OpenStream
 * moves the queued chunks into a stream that hands them out. Chunk edges limit each receive, so
 * the input also decides where replies are split.
 */
#include "replay_sockets.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kLongestChunk = 2048;

class ReplayStream : public SocketStream {
 public:
  explicit ReplayStream(std::deque<std::string> chunks) : chunks_(std::move(chunks)) {}

  bool Connect(const Ipv4Address&, std::uint16_t, SocketDeadline) override { return true; }
  long Send(const char*, std::size_t count, SocketDeadline) override { return long(count); }
  long Receive(char* buffer, std::size_t size, SocketDeadline) override {
    if (chunks_.empty()) return 0;
    std::string& chunk = chunks_.front();
    // One call never joins two chunks: 1500 bytes read into a 1024-byte buffer come as 1024, then
    // 476.
    std::size_t n = std::min(size, chunk.size());
    std::memcpy(buffer, chunk.data(), n);
    chunk.erase(0, n);
    if (chunk.empty()) chunks_.pop_front();
    return long(n);
  }

 private:
  std::deque<std::string> chunks_;
};

}  // namespace

ReplaySockets::ReplaySockets() { SetSocketApi(this); }
ReplaySockets::~ReplaySockets() { SetSocketApi(nullptr); }

std::vector<Ipv4Address> ReplaySockets::LookUpName(const std::string&) { return {{127, 0, 0, 1}}; }
std::optional<std::string> ReplaySockets::LookUpAddress(const Ipv4Address&) { return "localhost"; }

std::unique_ptr<SocketStream> ReplaySockets::OpenStream() {
  // Empties the queue, so another stream opened without refilling it receives 0 at once.
  return std::make_unique<ReplayStream>(std::exchange(chunks, {}));
}

std::deque<std::string> ServerChunks(FuzzedDataProvider& input) {
  std::deque<std::string> chunks;
  while (input.remaining_bytes() > 0) {
    std::size_t length = input.ConsumeIntegralInRange<std::size_t>(1, kLongestChunk);
    std::string chunk = input.ConsumeBytesAsString(length);
    // The length is drawn from the same input, so with 2 bytes left it takes both and the chunk is
    // empty.
    if (!chunk.empty()) chunks.push_back(std::move(chunk));
  }
  return chunks;
}
