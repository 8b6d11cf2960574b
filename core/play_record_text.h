// The text of the play record file "korvelix.rec": the statistics of the single solution
// mode and, when the window closed during a game, that game. Lines end with CR LF, as in
// the settings file:
//
//   [KORVELIX RECORD]
//   VERSION=1
//   LEVEL1=played won lost current-streak best-streak won-without-hint
//   TIMES1=seconds of each win kept, oldest first, separated by blanks
//   LEVEL2=...  TIMES2=...  LEVEL3=...  TIMES3=...
// and only once a daily puzzle was won, for levels 1, 2 and 3 in turn:
//   DAILY=won last-run best-run last-date (yyyymmdd, 0 before the first) ...
// and only for a game under way:
//   GAME=level elapsed-ms hints-used
//   TRACE=tirage PA : 3 / 4 / 1
//   FLEET=26 numbers: column row orientation of the carrier, destroyers 1-2 and frigates
//         1-3, then column row of submarines 1-4
//   START=New's marks, ten rows of ten squares from the top, rows joined by "/":
//         "." blank, "~" water, "#" ship
//   MARKS=the marks now, the same way
//   MOVES=the moves that undo and redo walk, only when there are any: how many are played,
//         then each move, first to last, after a blank; a move is its changed squares
//         joined by ",", each four characters: column - 1 and row - 1 as digits, the mark
//         before and the mark after ("24.~": C5 from blank to water). A file without the
//         line (one written before moves were kept) keeps no moves.
// and last:
//   END
//
// Reading trusts nothing: every line must be one of these, once, in this order, numbers
// plain decimal digits within their bounds and the figures consistent, and the file ends
// with END, so a file cut short, even inside a number, is known. A file that fails is
// refused whole with its reason. A kept game that fails (its lines, or a puzzle New could
// not have made in the mode: kept_game.h) is refused alone: the statistics are kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "file_problem.h"
#include "kept_game.h"
#include "play_statistics.h"

namespace korvelix {

inline constexpr std::string_view play_record_file_name = "korvelix.rec";
inline constexpr std::string_view play_record_temp_name = "korvelix.~re";

// The most a play record may hold: three levels of kWinTimesKept times and a game fit in
// a quarter of it. A larger file is not one this program wrote and is not read.
inline constexpr std::size_t play_record_file_cap = 1024 * 1024;

struct PlayRecordContents {
  PlayStatistics statistics;
  std::optional<KeptGame> game;
  bool operator==(const PlayRecordContents&) const = default;
};

// The exact bytes of the file.
std::string play_record_bytes(const PlayRecordContents& contents);

struct PlayRecordParse {
  // Set unless the whole file is refused.
  std::optional<PlayRecordContents> contents;
  // Why the file was refused, e.g. "line 4: LEVEL2 expected".
  std::optional<std::string> error;
  // The same, as data (its file left empty); set exactly when `error` is.
  std::optional<FileProblem> problem;
  // Why the kept game was refused while the statistics were kept, e.g.
  // "kept game: a given ship is shown in part".
  std::optional<std::string> game_refused;
};

PlayRecordParse parse_play_record(std::string_view bytes);

}  // namespace korvelix
