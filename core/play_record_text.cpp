// Writing and reading the play record's text, line by line and number by number.
#include "play_record_text.h"

#include <vector>

#include "game_clock.h"

namespace korvelix {
namespace {

// The first two lines of the file, matched whole by take_exact; a different version number is
// refused.
constexpr std::string_view kSection = "[KORVELIX RECORD]";
constexpr std::string_view kVersion = "VERSION=1";
// The last line: a file cut short, even inside a number, lacks it.
constexpr std::string_view kEnd = "END";

// Joins name and number without a separator: "TIMES" and 2 give "TIMES2".
std::string level_key(std::string_view name, int level) {
  return std::string(name) + std::to_string(level);
}

// A value that is neither water nor ship is written as blank. The three characters must stay in
// step with mark_of and parse_grid, which read them back.
char mark_char(std::uint8_t mark) {
  switch (mark) {
    case kMarkWater:
      return '~';
    case kMarkShip:
      return '#';
    default:
      return '.';
  }
}

// Row by row with a slash between rows and none at the end: ten rows of ten marks and nine slashes
// make 109 characters, the exact length parse_grid demands.
std::string grid_text(const Grid& grid) {
  std::string text;
  for (int row = 1; row <= kSeaSize; ++row) {
    if (row > 1) text += '/';
    for (int column = 1; column <= kSeaSize; ++column) text += mark_char(grid(column, row));
  }
  return text;
}

// Unlike mark_char, which falls back to blank, an unknown character gives nothing, so a damaged
// move is refused and not read as a blank.
std::optional<std::uint8_t> mark_of(char c) {
  switch (c) {
    case '.':
      return kMarkBlank;
    case '~':
      return kMarkWater;
    case '#':
      return kMarkShip;
    default:
      return std::nullopt;
  }
}

// The number of moves done comes first, then each move after a blank, its changes parted by
// commas. A list with one move done that turns column 3, row 4 from blank to water is "1 23.~".
std::string moves_text(const MoveList& list) {
  std::string text = std::to_string(list.done());
  for (const Move& move : list.moves()) {
    text += ' ';
    for (std::size_t i = 0; i < move.size(); ++i) {
      const MarkChange& change = move[i];
      if (i > 0) text += ',';
      // Columns and rows run from 1 to 10 and are written one lower, so that each fits a single
      // digit.
      text += static_cast<char>('0' + change.column - 1);
      text += static_cast<char>('0' + change.row - 1);
      text += mark_char(change.before);
      text += mark_char(change.after);
    }
  }
  return text;
}

// Reads what moves_text writes and refuses the whole list at the first departure from that form,
// so a partly read list is never returned.
std::optional<MoveList> parse_moves(std::string_view text) {
  std::size_t i = 0;
  std::size_t done = 0;
  const std::size_t first = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    done = done * 10 + static_cast<std::size_t>(text[i] - '0');
    // Tested after each digit, so a long run of digits is refused before the number can overflow.
    if (done > kMovesKept) return std::nullopt;
    ++i;
  }
  if (i == first) return std::nullopt;
  std::vector<Move> moves;
  while (i < text.size()) {
    // Each move needs its leading blank. The count is tested before the move is read, so one move
    // too many refuses the list and is not dropped.
    if (text[i++] != ' ' || moves.size() == kMovesKept) return std::nullopt;
    Move move;
    for (;;) {
      // A change takes four characters, so the reads below stay inside the text. After a trailing
      // comma nothing is left and the list is refused here.
      if (text.size() - i < 4 || move.size() == kChangesPerMoveLimit) return std::nullopt;
      const char column = text[i];
      const char row = text[i + 1];
      const auto before = mark_of(text[i + 2]);
      const auto after = mark_of(text[i + 3]);
      if (column < '0' || column > '9' || row < '0' || row > '9' || !before || !after) {
        return std::nullopt;
      }
      // Undoes the shift made in moves_text: the digits 0 to 9 become columns and rows 1 to 10.
      move.push_back({column - '0' + 1, row - '0' + 1, *before, *after});
      i += 4;
      // Any character but a comma ends the move; the outer loop then insists that it is a blank.
      if (i == text.size() || text[i] != ',') break;
      ++i;
    }
    moves.push_back(std::move(move));
  }
  // The done count may be smaller than the list, which leaves moves to play again, but it cannot
  // pass the list's end.
  if (done > moves.size()) return std::nullopt;
  return MoveList(std::move(moves), done);
}

// The pieces are views into bytes, not copies, so bytes must outlive them. Empty lines are kept,
// which keeps line numbers true to the file.
std::vector<std::string_view> split_lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.push_back(bytes.substr(start, i - start));
    // A carriage return followed by a line feed is one break; either of them alone is a break too.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Takes a last line without a line break. A file that ends in a break gets no extra empty line,
  // so END can still be the last one.
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

// Numbers separated by single blanks, each plain digits within 0..limit; nothing when the
// text is anything else. At most max_count numbers are read.
std::optional<std::vector<std::int64_t>> parse_numbers(std::string_view text, std::int64_t limit,
                                                       std::size_t max_count) {
  std::vector<std::int64_t> numbers;
  // An empty text is an empty list, not an error: a level without wins has nothing after
  // "TIMES1=". Callers that need a fixed count check the size themselves.
  if (text.empty()) return numbers;
  std::size_t i = 0;
  for (;;) {
    // Reached only when another number is due, so a fourth number where three are allowed refuses
    // the text.
    if (numbers.size() == max_count) return std::nullopt;
    std::int64_t value = 0;
    const std::size_t first = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      value = value * 10 + (text[i] - '0');
      // Checking at each digit stops the value soon after it passes the limit, long before a
      // string of digits could overflow it.
      if (value > limit) return std::nullopt;
      ++i;
    }
    // No digit where a number is due: a leading, doubled or trailing blank, or a sign, ends here.
    if (i == first) return std::nullopt;
    numbers.push_back(value);
    if (i == text.size()) return numbers;
    if (text[i] != ' ') return std::nullopt;
    ++i;
  }
}

std::optional<Grid> parse_grid(std::string_view text) {
  // The exact length is settled first, so the unchecked reads below cannot run past the end.
  if (text.size() != kSeaSize * (kSeaSize + 1) - 1) return std::nullopt;
  Grid grid;
  std::size_t i = 0;
  for (int row = 1; row <= kSeaSize; ++row) {
    // The separator is read only from the second row on; the short circuit leaves i alone for row
    // 1.
    if (row > 1 && text[i++] != '/') return std::nullopt;
    for (int column = 1; column <= kSeaSize; ++column) {
      switch (text[i++]) {
        case '.':
          grid(column, row) = kMarkBlank;
          break;
        case '~':
          grid(column, row) = kMarkWater;
          break;
        case '#':
          grid(column, row) = kMarkShip;
          break;
        default:
          return std::nullopt;
      }
    }
  }
  return grid;
}

// Walks the lines in their fixed order.
class LineReader {
 public:
  // Holds views only: the text they were split from must live as long as the reader and the values
  // it returns.
  explicit LineReader(std::vector<std::string_view> lines) : lines_(std::move(lines)) {}

  bool at_end() const { return next_ == lines_.size(); }
  // Counts from 1 and names the line not yet taken; once a value has been taken, its own line is
  // one less.
  std::size_t line_number() const { return next_ + 1; }

  // The value of the next line when it is "key=value"; nothing otherwise, and the line is
  // not taken.
  std::optional<std::string_view> value_of(std::string_view key) {
    if (at_end()) return std::nullopt;
    const std::string_view line = lines_[next_];
    // The line must be longer than the key, so the character after the key exists. Requiring '='
    // there keeps a key from matching a longer one that begins with it. The value may be empty.
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=') {
      return std::nullopt;
    }
    ++next_;
    return line.substr(key.size() + 1);
  }

  bool take_exact(std::string_view text) {
    if (at_end() || lines_[next_] != text) return false;
    ++next_;
    return true;
  }

 private:
  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;
};

// `line` is the line at fault: the next one when it is missing, the one just taken when its
// value is wrong.
PlayRecordParse refuse(std::size_t line, const std::string& what, FileFault fault,
                       const std::string& key, int level = 0) {
  PlayRecordParse parse;
  parse.error = "line " + std::to_string(line) + ": " + what;
  parse.problem = FileProblem{.fault = fault, .line = line, .key = key, .level = level};
  return parse;
}

PlayRecordParse refuse_missing(const LineReader& reader, const std::string& key) {
  return refuse(reader.line_number(), key + " expected", FileFault::line_missing, key);
}

PlayRecordParse refuse_value(const LineReader& reader, const std::string& what,
                             const std::string& key) {
  return refuse(reader.line_number() - 1, what, FileFault::line_malformed, key);
}

// The game's lines, or the reason they are no kept game.
std::optional<std::string> read_game(LineReader& reader, KeptGame& game) {
  const auto head = reader.value_of("GAME");
  if (!head) return "GAME expected";
  // One limit serves all three numbers and is sized for the time, so the hints get their own check
  // below.
  const auto numbers = parse_numbers(*head, kClockLimitMs, 3);
  if (!numbers || numbers->size() != 3) return "GAME is not level, time and hints";
  if ((*numbers)[2] > kHintsLimit) return "hints out of range";
  game.level = static_cast<int>((*numbers)[0]);
  game.elapsed_ms = (*numbers)[1];
  game.hints_used = static_cast<int>((*numbers)[2]);

  const auto trace = reader.value_of("TRACE");
  if (!trace) return "TRACE expected";
  game.trace = std::string(*trace);

  const auto fleet_text = reader.value_of("FLEET");
  if (!fleet_text) return "FLEET expected";
  const auto fleet = parse_numbers(*fleet_text, kSeaSize, 26);
  if (!fleet || fleet->size() != 26) return "FLEET is not 26 numbers of 0 to 10";
  std::size_t k = 0;
  // Hands out the 26 numbers in order. The order of the calls below is the file format and must
  // match the order in which play_record_bytes adds them.
  auto next = [&] { return static_cast<std::int32_t>((*fleet)[k++]); };
  auto ship = [&](ship_position& p) {
    p.column = next();
    p.row = next();
    p.orientation = next();
  };
  ship(game.fleet.carrier);
  for (auto& d : game.fleet.destroyers) ship(d);
  for (auto& f : game.fleet.frigates) ship(f);
  // Submarines have no orientation in the file, so they take two numbers where the other ships
  // take three.
  for (auto& s : game.fleet.submarines) {
    s.column = next();
    s.row = next();
  }

  const auto start = reader.value_of("START");
  if (!start) return "START expected";
  const auto start_grid = parse_grid(*start);
  if (!start_grid) return "START is not a board";
  game.start_marks = *start_grid;

  const auto marks = reader.value_of("MARKS");
  if (!marks) return "MARKS expected";
  const auto marks_grid = parse_grid(*marks);
  if (!marks_grid) return "MARKS is not a board";
  game.marks = *marks_grid;

  // The one optional line of a game, since the writer leaves it out when there are no moves. A
  // different line here is not taken, and the caller refuses it as a line too many.
  if (const auto moves = reader.value_of("MOVES")) {
    std::optional<MoveList> list = parse_moves(*moves);
    if (!list) return "MOVES is not a list of moves";
    game.moves = std::move(*list);
  }
  return std::nullopt;
}

}  // namespace

// The lines go out in the fixed order that parse_play_record expects, since its reader does not
// search for keys. A change of order or key here needs the same change there.
std::string play_record_bytes(const PlayRecordContents& contents) {
  std::string text;
  auto line = [&](const std::string& s) { text += s + "\r\n"; };
  line(std::string(kSection));
  line(std::string(kVersion));
  for (int level = 1; level <= kLevels; ++level) {
    const LevelStatistics& f = contents.statistics.at(level);
    line(level_key("LEVEL", level) + "=" + std::to_string(f.played) + " " + std::to_string(f.won) +
         " " + std::to_string(f.lost) + " " + std::to_string(f.current_streak) + " " +
         std::to_string(f.best_streak) + " " + std::to_string(f.won_without_hint));
    std::string times;
    // Written in stored order with single blanks between; without wins the line is still written,
    // with an empty value, because the reader requires it.
    for (const std::int64_t s : f.win_seconds) {
      if (!times.empty()) times += ' ';
      times += std::to_string(s);
    }
    line(level_key("TIMES", level) + "=" + times);
  }
  bool any_daily = false;
  for (const LevelStatistics& f : contents.statistics.levels)
    any_daily = any_daily || f.daily.won > 0;
  // Left out while no level has won a daily; the reader refuses a DAILY line in which every won
  // count is zero.
  if (any_daily) {
    std::string daily;
    for (const LevelStatistics& f : contents.statistics.levels) {
      // Four numbers for each level, level after level; the reader finds them again by position
      // alone.
      for (const std::int64_t n :
           {f.daily.won, f.daily.last_run, f.daily.best_run, f.daily.last_date}) {
        daily += (daily.empty() ? "" : " ") + std::to_string(n);
      }
    }
    line("DAILY=" + daily);
  }
  if (const auto& game = contents.game) {
    line("GAME=" + std::to_string(game->level) + " " + std::to_string(game->elapsed_ms) + " " +
         std::to_string(game->hints_used));
    line("TRACE=" + game->trace);
    std::string fleet;
    auto add = [&](std::int32_t n) {
      if (!fleet.empty()) fleet += ' ';
      fleet += std::to_string(n);
    };
    auto ship = [&](const ship_position& p) {
      add(p.column);
      add(p.row);
      add(p.orientation);
    };
    ship(game->fleet.carrier);
    for (const auto& d : game->fleet.destroyers) ship(d);
    for (const auto& f : game->fleet.frigates) ship(f);
    for (const auto& s : game->fleet.submarines) {
      add(s.column);
      add(s.row);
    }
    line("FLEET=" + fleet);
    line("START=" + grid_text(game->start_marks));
    line("MARKS=" + grid_text(game->marks));
    // An empty list gets no line, and a game read without the line keeps its default, empty list.
    if (!game->moves.moves().empty()) line("MOVES=" + moves_text(game->moves));
  }
  line(std::string(kEnd));
  return text;
}

PlayRecordParse parse_play_record(std::string_view bytes) {
  // The size is checked before the text is split, so an oversized file costs no further work.
  if (bytes.size() > play_record_file_cap) {
    PlayRecordParse parse;
    parse.error = "larger than " + std::to_string(play_record_file_cap) + " bytes";
    parse.problem = FileProblem{.fault = FileFault::too_large, .cap = play_record_file_cap};
    return parse;
  }
  std::vector<std::string_view> lines = split_lines(bytes);
  // END must be the very last line, so even an empty line after it counts as cut short.
  if (lines.empty() || lines.back() != kEnd) {
    PlayRecordParse parse;
    parse.error = "cut short: no " + std::string(kEnd) + " line";
    parse.problem = FileProblem{.fault = FileFault::cut_short, .key = std::string(kEnd)};
    return parse;
  }
  // With END gone, at_end means that nothing follows the statistics, and so that no game was kept.
  lines.pop_back();
  LineReader reader(std::move(lines));
  if (!reader.take_exact(kSection)) return refuse_missing(reader, std::string(kSection));
  if (!reader.take_exact(kVersion)) return refuse_missing(reader, std::string(kVersion));

  PlayRecordContents contents;
  for (int level = 1; level <= kLevels; ++level) {
    const std::string figures_key = level_key("LEVEL", level);
    const auto figures_text = reader.value_of(figures_key);
    if (!figures_text) return refuse_missing(reader, figures_key);
    const auto figures = parse_numbers(*figures_text, kCountLimit, 6);
    if (!figures || figures->size() != 6) {
      return refuse_value(reader, figures_key + " is not six counts", figures_key);
    }
    LevelStatistics& f = contents.statistics.at(level);
    f.played = (*figures)[0];
    f.won = (*figures)[1];
    f.lost = (*figures)[2];
    f.current_streak = (*figures)[3];
    f.best_streak = (*figures)[4];
    f.won_without_hint = (*figures)[5];

    const std::string times_key = level_key("TIMES", level);
    const auto times_text = reader.value_of(times_key);
    if (!times_text) return refuse_missing(reader, times_key);
    // The clock's limit is in milliseconds and win times are in seconds, hence the division. An
    // empty list passes, while more than kWinTimesKept times are refused.
    const auto times = parse_numbers(*times_text, kClockLimitMs / 1000, kWinTimesKept);
    if (!times) {
      return refuse_value(reader, times_key + " is not a list of win times", times_key);
    }
    f.win_seconds = *times;
    // Checked once both lines of the level are in, so the counts and the win times can be judged
    // together.
    if (!statistics_consistent(f)) {
      // At the level's figures line, two before the next.
      return refuse(reader.line_number() - 2,
                    "the figures of level " + std::to_string(level) + " do not add up",
                    FileFault::figures_disagree, figures_key, level);
    }
  }

  // Files written before the daily puzzle have no such line.
  if (const auto daily_text = reader.value_of("DAILY")) {
    const auto daily = parse_numbers(*daily_text, kCountLimit, 4 * kLevels);
    if (!daily || daily->size() != 4 * kLevels)
      return refuse_value(reader, "DAILY is not twelve numbers", "DAILY");
    // Written only once a daily was won, so that a file reads back as it is written.
    bool any_won = false;
    for (int level = 1; level <= kLevels; ++level) {
      // The won count is the first of each level's four numbers, at index 0 for level 1, 4 for
      // level 2 and 8 for level 3.
      any_won = any_won || (*daily)[static_cast<std::size_t>(4 * (level - 1))] > 0;
    }
    if (!any_won) return refuse_value(reader, "DAILY without a daily won", "DAILY");
    for (int level = 1; level <= kLevels; ++level) {
      // Level 2 starts at index 4 and takes numbers 4 to 7: won, last run, best run and last date,
      // in the writer's order.
      const auto at = static_cast<std::size_t>(4 * (level - 1));
      DailyStatistics& d = contents.statistics.at(level).daily;
      d = {(*daily)[at], (*daily)[at + 1], (*daily)[at + 2], (*daily)[at + 3]};
      if (!daily_consistent(d)) {
        return refuse(reader.line_number() - 1,
                      "the dailies of level " + std::to_string(level) + " do not add up",
                      FileFault::figures_disagree, "DAILY", level);
      }
    }
  }

  PlayRecordParse parse;
  // Whatever is left after the statistics has to be a kept game, whole and alone.
  if (!reader.at_end()) {
    KeptGame game;
    std::optional<std::string> fault = read_game(reader, game);
    if (!fault && !reader.at_end()) fault = "more lines than a game's";
    // Runs only on a game whose lines were all read, because it judges the values together and
    // would otherwise see unset parts.
    if (!fault) fault = kept_game_fault(game);
    if (fault) {
      // A bad game does not refuse the file: the reason is noted, the game is left out, and the
      // statistics read above are still returned.
      parse.game_refused = "kept game: " + *fault;
    } else {
      contents.game = std::move(game);
    }
  }
  parse.contents = std::move(contents);
  return parse;
}

}  // namespace korvelix
