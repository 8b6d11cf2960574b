// The record of play's texts in both languages and the writing of durations.
#include "play_record_texts.h"

#include <QStringList>

namespace korvelix {
namespace {

// Each "%1" is where arg() puts the value, so a reworded text must keep it in both languages, or
// the figure drops out of the line.
const Bilingual kClockName{"Temps de jeu, %1", "Game time, %1"};
const Bilingual kTimeLine{"Temps\u00a0: %1", "Time: %1"};
const Bilingual kHintsLine{"Indices\u00a0: %1", "Hints: %1"};
const Bilingual kBestLine{"Record\u00a0: %1", "Best: %1"};
const Bilingual kNewBest{"Nouveau record\u00a0!", "New best!"};
// The spoken forms have no colon and end with their own full stop, so that joined by blanks they
// read as separate sentences.
const Bilingual kTimeSpoken{"Temps %1.", "Time %1."};
const Bilingual kHintsSpoken{"Indices utilisés %1.", "Hints used %1."};
const Bilingual kBestSpoken{"Record %1.", "Best time %1."};
const Bilingual kNewBestSpoken{"Nouveau record.", "New best."};
// Singular and plural of the spoken units.
const Bilingual kHour{"heure", "hour"};
const Bilingual kHours{"heures", "hours"};
const Bilingual kMinute{"minute", "minute"};
const Bilingual kMinutes{"minutes", "minutes"};
const Bilingual kSecond{"seconde", "second"};
const Bilingual kSeconds{"secondes", "seconds"};

// Pads with zeros to a width of two: 5 gives "05", 42 stays "42". Callers pass remainders of 60,
// so two digits are enough.
QString two_digits(std::int64_t n) {
  return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Joins the number and its word: 0 seconds gives "0 seconde" in French and "0 seconds" in English.
QString unit(std::int64_t n, const Bilingual& one, const Bilingual& many, bool english) {
  // French takes the singular for 0 and 1, English only for 1.
  const bool singular = english ? n == 1 : n <= 1;
  return QString::number(n) + QLatin1Char(' ') + text_in(singular ? one : many, english);
}

}  // namespace

// From here on the constants are used by other files. A const at namespace scope is private to its
// file unless declared extern first, as the included header does; without that declaration the
// other files would not link.
const Bilingual kStatistiques{"Statistiques", "Statistics"};
const Bilingual kStatisticsTitle{"Statistiques - solution unique", "Statistics - single solution"};
const Bilingual kStatisticsLevels[3] = {
    {"Facile", "Easy"}, {"Difficile", "Difficult"}, {"Experts", "Experts"}};
// The position of a heading is the `row` that statistics_figure switches on, so a row moved or
// added here needs the same change in its cases.
const Bilingual kStatisticsRows[10] = {
    {"Parties jouées", "Games played"},
    {"Gagnées", "Won"},
    {"Perdues", "Lost"},
    {"Abandonnées", "Left"},
    {"Taux de réussite", "Win rate"},
    {"Série en cours", "Current streak"},
    {"Meilleure série", "Best streak"},
    {"Meilleur temps", "Best time"},
    {"Temps médian", "Median time"},
    {"Gagnées sans indice", "Won without a hint"},
};
// Tied in the same way to the cases of daily_figure.
const Bilingual kDailyRows[3] = {
    {"Puzzles du jour gagnés", "Daily puzzles won"},
    {"Jours de suite en cours", "Days in a row now"},
    {"Meilleure suite de jours", "Best days in a row"},
};
const Bilingual kResetButton{"Remettre à zéro", "Reset"};
const Bilingual kCloseButton{"Fermer", "Close"};
const Bilingual kResetQuestion{
    "Effacer les statistiques des trois niveaux ? La partie en cours n'est pas touchée.",
    "Clear the statistics of all three levels? The game under way is not touched."};
const Bilingual kNoFigure{"-", "-"};
const Bilingual kRecordSaveError{"Le relevé des parties n'a pas pu être enregistré.",
                                 "The record of play could not be saved."};
const Bilingual kRecordLeftUnread{
    "Ce fichier est laissé tel quel, et le relevé des parties n'est pas enregistré tant "
    "qu'il ne peut pas être lu.",
    "This file is left as it is, and the record of play is not saved while it cannot be read."};

QString duration_text(std::int64_t seconds, bool english) {
  const std::int64_t h = seconds / 3600;
  // Whole minutes less those already counted as hours: 3725 s is 62 minutes, so m is 2, with h 1
  // and s 5.
  const std::int64_t m = seconds / 60 % 60;
  const std::int64_t s = seconds % 60;
  if (english) {
    // The leading unit is not padded, those after it are, so the figures keep their width as the
    // clock runs.
    if (h > 0) return QString::number(h) + ':' + two_digits(m) + ':' + two_digits(s);
    return QString::number(m) + ':' + two_digits(s);
  }
  if (h > 0) {
    // arg() fills the lowest-numbered marker left: the hours take %1, then the two-argument call
    // puts the minutes and seconds in %2 and %3 together.
    return QStringLiteral("%1 h %2 min %3 s").arg(h).arg(two_digits(m), two_digits(s));
  }
  if (m > 0) return QStringLiteral("%1 min %2 s").arg(m).arg(two_digits(s));
  return QStringLiteral("%1 s").arg(s);
}

// Splits the time as duration_text does but leaves out units that are zero: 3605 s is "1 hour 5
// seconds".
QString spoken_duration(std::int64_t seconds, bool english) {
  const std::int64_t h = seconds / 3600;
  const std::int64_t m = seconds / 60 % 60;
  const std::int64_t s = seconds % 60;
  QStringList parts;
  if (h > 0) parts << unit(h, kHour, kHours, english);
  if (m > 0) parts << unit(m, kMinute, kMinutes, english);
  // With no hours or minutes the seconds are said even when zero, so the result is not empty.
  if (s > 0 || parts.isEmpty()) parts << unit(s, kSecond, kSeconds, english);
  return parts.join(QLatin1Char(' '));
}

QString clock_spoken(std::int64_t seconds, bool english) {
  return text_in(kClockName, english).arg(spoken_duration(seconds, english));
}

QString win_details_text(const WinReport& report, bool english) {
  QStringList lines;
  lines << text_in(kTimeLine, english).arg(duration_text(report.seconds, english));
  lines << text_in(kHintsLine, english).arg(report.hints_used);
  lines << text_in(kBestLine, english).arg(duration_text(report.best_seconds, english));
  // An extra line: the best time above it stays. The spoken version says one or the other instead.
  if (report.new_best) lines << text_in(kNewBest, english);
  return lines.join(QLatin1Char('\n'));
}

QString win_details_spoken(const WinReport& report, bool english) {
  QStringList parts;
  // Uses the spelled-out duration, where the text on screen uses the compact one.
  parts << text_in(kTimeSpoken, english).arg(spoken_duration(report.seconds, english));
  parts << text_in(kHintsSpoken, english).arg(report.hints_used);
  parts << (report.new_best
                ? text_in(kNewBestSpoken, english)
                : text_in(kBestSpoken, english).arg(spoken_duration(report.best_seconds, english)));
  return parts.join(QLatin1Char(' '));
}

// Only the current run depends on `today`. A row outside 0 to 2 gives an empty string.
QString daily_figure(const DailyStatistics& daily, int row, const CalendarDate& today) {
  switch (row) {
    case 0:
      return QString::number(daily.won);
    case 1:
      return QString::number(daily.current_run(today));
    case 2:
      return QString::number(daily.best_run);
    default:
      return {};
  }
}

QString statistics_figure(const LevelStatistics& level, int row, bool english) {
  // No time at all gives the dash, which keeps it apart from a time of zero seconds.
  const auto time = [&](std::optional<std::int64_t> seconds) {
    return seconds ? duration_text(*seconds, english) : text_in(kNoFigure, english);
  };
  switch (row) {
    case 0:
      return QString::number(level.played);
    case 1:
      return QString::number(level.won);
    case 2:
      return QString::number(level.lost);
    case 3:
      return QString::number(level.abandoned());
    case 4: {
      // The rate is a fraction: 2 won of 3 is 0.667, shown as 67. A rate of zero still shows as a
      // figure; only a missing one gives the dash.
      const auto rate = level.win_rate();
      if (!rate) return text_in(kNoFigure, english);
      // A whole percent, written as each language writes it: "67 %" and "67%".
      const QString percent = QString::number(qRound(*rate * 100.0));
      return english ? percent + QLatin1Char('%') : percent + QStringLiteral("\u00a0%");
    }
    case 5:
      return QString::number(level.current_streak);
    case 6:
      return QString::number(level.best_streak);
    case 7:
      return time(level.best_seconds());
    case 8:
      return time(level.median_seconds());
    case 9:
      return QString::number(level.won_without_hint);
    default:
      return {};
  }
}

}  // namespace korvelix
