// The clock of one game in the single solution mode. It starts at the game's first move,
// runs only while the window is active, and stops for good at the win or the loss. It
// reads no clock of its own: every call is given the time now, in milliseconds of a
// monotonic clock, so a test can play a whole game without waiting.
#pragma once

#include <cstdint>

namespace korvelix {

// The longest time a game may show: 100 hours. The clock stops counting there, and a kept
// game or a win time beyond it is refused as not a time this program writes.
inline constexpr std::int64_t kClockLimitMs = 100LL * 3600 * 1000;

class GameClock {
 public:
  // A game that has not seen its first move: zero, not running.
  GameClock() = default;
  // A kept game under way with `elapsed_ms` on it, to run again once the window is active.
  static GameClock resumed(std::int64_t elapsed_ms);

  // The first move: starts the clock if it never ran. Later calls change nothing.
  void start(std::int64_t now_ms);
  // The window became active (true) or inactive or minimised (false).
  void set_window_active(bool active, std::int64_t now_ms);
  // The win or the loss: the time stays as it is from now on.
  void stop(std::int64_t now_ms);

  std::int64_t elapsed_ms(std::int64_t now_ms) const;
  // Whole seconds, as the window shows them.
  std::int64_t elapsed_seconds(std::int64_t now_ms) const { return elapsed_ms(now_ms) / 1000; }

  bool started() const { return started_; }
  bool stopped() const { return stopped_; }
  bool running() const { return started_ && !stopped_ && window_active_; }

 private:
  void bank(std::int64_t now_ms);

  std::int64_t banked_ms_ = 0;
  // Where the running stretch began; meaningful only while running().
  std::int64_t since_ms_ = 0;
  bool started_ = false;
  bool stopped_ = false;
  // A window is active when its game is played; the window says otherwise.
  bool window_active_ = true;
};

}  // namespace korvelix
