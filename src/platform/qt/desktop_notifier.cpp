/*
 * Sends desktop notifications over the session bus and turns a click on one into a window message.
 * Show connects on first use, sends the call without waiting and, once the reply brings the
 * service's id, keeps the target window and message in shown_ under that id. ActionInvoked looks
 * the id up and posts the message; NotificationClosed drops the entry. NotifyWithoutScreen blocks
 * for the answer instead, as it runs no event loop that could finish a pending call.
 */
#include "platform/qt/desktop_notifier.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QImage>

#include <cstdlib>

#include "platform/core/gdi/icon.h"
#include "platform/core/window/messages.h"
#include "platform/qt/qt_icon.h"
#include "platform/qt/qt_text.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// The "image-data" hint: rows of RGBA bytes, 8 bits a sample.
struct NotificationImage {
  int width, height, rowStride;
  bool hasAlpha;
  int bitsPerSample, channels;
  QByteArray data;
};

QDBusArgument& operator<<(QDBusArgument& out, const NotificationImage& image) {
  // The order and types streamed here are the wire format, signature (iiibiiay), not just a local
  // layout.
  out.beginStructure();
  out << image.width << image.height << image.rowStride << image.hasAlpha << image.bitsPerSample
      << image.channels << image.data;
  out.endStructure();
  return out;
}

// qDBusRegisterMetaType needs both directions, so this must read the fields in the order the
// writer above puts them.
const QDBusArgument& operator>>(const QDBusArgument& in, NotificationImage& image) {
  in.beginStructure();
  in >> image.width >> image.height >> image.rowStride >> image.hasAlpha >> image.bitsPerSample >>
      image.channels >> image.data;
  in.endStructure();
  return in;
}

}  // namespace

Q_DECLARE_METATYPE(NotificationImage)

namespace {

NotificationImage ImageOf(const std::string& iconName) {
  HICON icon = LoadIcon(nullptr, iconName.c_str());
  const QImage rgba = PixmapOfIcon(icon).toImage().convertToFormat(QImage::Format_RGBA8888);
  DestroyIcon(icon);
  // QByteArray copies the pixels, which would otherwise go with the local image. A 32 by 32 icon
  // gives a row stride of 128 and 4096 bytes.
  return {rgba.width(), rgba.height(), int(rgba.bytesPerLine()), true, 8, 4,
          QByteArray(reinterpret_cast<const char*>(rgba.constBits()), int(rgba.sizeInBytes()))};
}

// Notification servers read the body as a small markup language.
QString EscapedMarkup(const QString& text) { return text.toHtmlEscaped(); }

// libdbus would start a bus of its own (autolaunch) where the session has
// none: only a bus the session names is used.
bool SessionBusKnown() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // A variable that is set but empty counts as missing, and the socket in the runtime directory is
  // tried next.
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && *runtime && QFileInfo::exists(QString::fromLocal8Bit(runtime) + "/bus");
}

}  // namespace

bool DesktopNotifier::Connect() {
  // The signals must be connected only once, or one click would post its message twice. A failed
  // attempt leaves connected_ false, so the next Show tries again.
  if (connected_) return true;
  if (!SessionBusKnown()) return false;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  qDBusRegisterMetaType<NotificationImage>();
  bus.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
              SLOT(ActionInvoked(uint, QString)));
  bus.connect(kService, kPath, kService, QStringLiteral("NotificationClosed"), this,
              SLOT(NotificationClosed(uint, uint)));
  connected_ = true;
  return true;
}

namespace {

QDBusMessage NotifyCall(const DesktopNotification& notification) {
  QVariantMap hints;
  if (!notification.category.empty()) hints["category"] = QString::fromStdString(notification.category);
  if (notification.suppressSound) hints["suppress-sound"] = true;
  hints["desktop-entry"] = QStringLiteral("zupo");
  if (!notification.icon.empty()) hints["image-data"] = QVariant::fromValue(ImageOf(notification.icon));
  QStringList actions;
  // Actions go in pairs of key and label. Without a window to tell, none is offered.
  if (notification.window) actions << QStringLiteral("default") << ToQt(notification.actionLabel);
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
  // The 0 replaces no earlier notification and the -1 leaves the display time to the service. Only
  // the body is escaped, as the summary is plain text.
  call << QStringLiteral("ZUPO") << uint(0) << QStringLiteral("zupo") << ToQt(notification.summary)
       << EscapedMarkup(ToQt(notification.body)) << actions << hints << int(-1);
  return call;
}

}  // namespace

void DesktopNotifier::Show(const DesktopNotification& notification) {
  if (!Connect()) return;
  const QDBusMessage call = NotifyCall(notification);
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
  const Target target{notification.window, notification.message};
  // The target is captured by value because the caller's notification may be gone when the reply
  // arrives. An error reply or a null window stores nothing.
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, target](QDBusPendingCallWatcher* w) {
    const QDBusPendingReply<uint> reply = *w;
    if (!reply.isError() && target.window) shown_[reply.value()] = target;
    w->deleteLater();
  });
}

void DesktopNotifier::ActionInvoked(uint id, const QString& action) {
  auto found = shown_.find(id);
  // The signal can concern another program's notification, so an unknown id is ignored.
  if (found == shown_.end() || action != QLatin1String("default")) return;
  PostMessage(found->second.window, found->second.message, 0, 0);
}

void DesktopNotifier::NotificationClosed(uint id, uint) { shown_.erase(id); }

void NotifyWithoutScreen(const DesktopNotification& notification, int waitMs) {
  if (!SessionBusKnown()) return;
  int argc = 0;
  QCoreApplication application(argc, nullptr);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) bus.call(NotifyCall(notification), QDBus::Block, waitMs);
}
