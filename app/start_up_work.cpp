/*
 * Runs one piece of work on its own thread and joins it before the current folder changes.
 */
#include "start_up_work.h"

#include <fontconfig/fontconfig.h>

#include <utility>

#include "program_folder.h"

namespace korvelix {

FontconfigSetUp::FontconfigSetUp(bool start) {
  if (start) thread_ = std::jthread([] { FcInit(); });
}

FontconfigSetUp::FontconfigSetUp(std::function<void()> work)
    : thread_([work = std::move(work)] { work(); }) {}

bool FontconfigSetUp::finish_then_enter(const std::filesystem::path& folder) {
  // A thread never started, or already joined, is not joinable, and join() would throw.
  if (thread_.joinable()) thread_.join();
  return enter_folder(folder);
}

}  // namespace korvelix
