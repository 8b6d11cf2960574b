#include "start_up_work.h"

#include <fontconfig/fontconfig.h>

#include <QDBusConnection>

namespace korvelix {

FontconfigSetUp::FontconfigSetUp() : thread_([] { FcInit(); }) {}

void FontconfigSetUp::wait() {
  if (thread_.joinable()) thread_.join();
}

SessionBusConnection::SessionBusConnection() : thread_([] { QDBusConnection::sessionBus(); }) {}

}  // namespace korvelix
