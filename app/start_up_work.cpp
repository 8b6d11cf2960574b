#include "start_up_work.h"

#include <fontconfig/fontconfig.h>

#include <QDBusConnection>

namespace korvelix {

FontconfigSetUp::FontconfigSetUp(bool start) {
  if (start) thread_ = std::jthread([] { FcInit(); });
}

void FontconfigSetUp::wait() {
  if (thread_.joinable()) thread_.join();
}

SessionBusConnection::SessionBusConnection() : thread_([] { QDBusConnection::sessionBus(); }) {}

}  // namespace korvelix
