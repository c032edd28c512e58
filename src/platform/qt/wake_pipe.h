// A self-pipe in Qt's event loop: a byte written from a signal handler ends
// the wait of processEvents.
#pragma once

#include <QSocketNotifier>

#include <memory>

class WakePipe {
 public:
  WakePipe();
  ~WakePipe();
  WakePipe(const WakePipe&) = delete;
  WakePipe& operator=(const WakePipe&) = delete;

  // Async-signal-safe.
  void Wake();

 private:
  void Drain();

  int read_ = -1;
  int write_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
};
