// The game clock's arithmetic: banked time plus the running stretch, capped.
#include "game_clock.h"

#include <algorithm>

namespace korvelix {

GameClock GameClock::resumed(std::int64_t elapsed_ms) {
  GameClock clock;
  clock.banked_ms_ = std::clamp<std::int64_t>(elapsed_ms, 0, kClockLimitMs);
  clock.started_ = true;
  // Running from the first time the window says it is active.
  clock.window_active_ = false;
  return clock;
}

void GameClock::bank(std::int64_t now_ms) {
  if (running()) {
    // A clock that goes back (it should not) adds nothing rather than taking time away.
    banked_ms_ =
        std::min(banked_ms_ + std::max<std::int64_t>(0, now_ms - since_ms_), kClockLimitMs);
  }
  since_ms_ = now_ms;
}

void GameClock::start(std::int64_t now_ms) {
  if (started_) return;
  started_ = true;
  since_ms_ = now_ms;
}

void GameClock::set_window_active(bool active, std::int64_t now_ms) {
  if (active == window_active_) return;
  bank(now_ms);
  window_active_ = active;
}

void GameClock::stop(std::int64_t now_ms) {
  if (stopped_) return;
  bank(now_ms);
  stopped_ = true;
}

std::int64_t GameClock::elapsed_ms(std::int64_t now_ms) const {
  if (!running()) return banked_ms_;
  return std::min(banked_ms_ + std::max<std::int64_t>(0, now_ms - since_ms_), kClockLimitMs);
}

}  // namespace korvelix
