// bench_idle_floor: the least a Qt program on the same display costs while it
// waits: a QApplication connected to the X server and one 100 ms timer that
// does nothing. The idle benchmark measures it beside the notifier.
#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QTimer tick;
  tick.start(100);
  return application.exec();
}
