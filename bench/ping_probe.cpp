// Measures from outside how long an X window leaves input unanswered: sends
// it a _NET_WM_PING as a window manager does, waits for the answer on the
// root window, and repeats for the time given.
//   bench_ping_probe WINDOW_ID MILLISECONDS
// prints "pings N unanswered U longest L ms"; a ping not answered within
// 5 s counts as unanswered (and as 5000 ms).
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUp = std::chrono::seconds(5);
constexpr auto kPause = std::chrono::milliseconds(10);

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, std::uint16_t(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// Waits for the answer to ping `stamp`; false at the deadline.
bool Answered(xcb_connection_t* x, xcb_atom_t protocols, xcb_atom_t ping, std::uint32_t stamp,
              Clock::time_point deadline) {
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
      bool answer = false;
      if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
        const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
        answer = message->type == protocols && message->data.data32[0] == ping && message->data.data32[1] == stamp;
      }
      std::free(event);
      if (answer) return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || xcb_connection_has_error(x)) return false;
    pollfd entry{xcb_get_file_descriptor(x), POLLIN, 0};
    poll(&entry, 1, int(left));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s WINDOW_ID MILLISECONDS\n", argv[0]);
    return 2;
  }
  const xcb_window_t window = xcb_window_t(std::strtoul(argv[1], nullptr, 0));
  const auto duration = std::chrono::milliseconds(std::atol(argv[2]));
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const xcb_atom_t protocols = Atom(x, "WM_PROTOCOLS");
  const xcb_atom_t ping = Atom(x, "_NET_WM_PING");
  // The answer goes to the root window, for its structure or substructure
  // listeners (toolkits differ); the window manager holds the redirect.
  const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);

  int pings = 0, unanswered = 0;
  Clock::duration longest{};
  const Clock::time_point end = Clock::now() + duration;
  for (std::uint32_t stamp = 1; Clock::now() < end; ++stamp) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = stamp;
    message.data.data32[2] = window;
    const Clock::time_point sent = Clock::now();
    xcb_send_event(x, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(x);
    ++pings;
    if (!Answered(x, protocols, ping, stamp, sent + kGiveUp)) {
      ++unanswered;
      longest = std::max<Clock::duration>(longest, kGiveUp);
      if (xcb_connection_has_error(x)) break;
      continue;
    }
    longest = std::max(longest, Clock::now() - sent);
    poll(nullptr, 0, int(kPause.count()));
  }
  std::printf("pings %d unanswered %d longest %lld ms\n", pings, unanswered,
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()));
  xcb_disconnect(x);
  return 0;
}
