/*
 * Turns a byte written to a pipe into an event that Qt's loop notices.
 */
#include "platform/qt/wake_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

WakePipe::WakePipe() {
  int ends[2];
  // Without a pipe both ends stay -1 and Wake does nothing.
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return;
  read_ = ends[0];
  write_ = ends[1];
  notifier_ = std::make_unique<QSocketNotifier>(read_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Drain(); });
}

WakePipe::~WakePipe() {
  // The notifier goes before the descriptor it watches is closed.
  notifier_.reset();
  if (read_ >= 0) close(read_);
  if (write_ >= 0) close(write_);
}

void WakePipe::Wake() {
  if (write_ < 0) return;
  const int saved = errno;
  const char byte = 1;
  // A full pipe already holds a wake.
  [[maybe_unused]] ssize_t n = write(write_, &byte, 1);
  // The interrupted code must find its errno unchanged.
  errno = saved;
}

void WakePipe::Drain() {
  char bytes[64];
  while (read(read_, bytes, sizeof bytes) > 0) {
  }
}
