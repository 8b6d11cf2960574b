// The texts of the record of play in the single solution mode, French and English side by
// side: the clock, the lines under the congratulation, the statistics window and its
// question. Times are written as each language writes a duration ("12:05" in English,
// "12 min 05 s" in French); what a screen reader says spells them out ("12 minutes 5
// seconds"), so no ":" is read aloud.
#pragma once

#include <QString>
#include <cstdint>

#include "bilingual.h"
#include "play_record.h"

namespace korvelix {

// A duration on screen: "0:42", "12:05", "1:02:05"; "42 s", "12 min 05 s", "1 h 02 min 05 s".
QString duration_text(std::int64_t seconds, bool english);
// A duration spoken: "12 minutes 5 seconds", "1 minute", "0 seconds"; "12 minutes 5
// secondes", "1 heure 2 minutes".
QString spoken_duration(std::int64_t seconds, bool english);

// The clock's name for screen readers, and what it says when asked: "Temps de jeu, 2
// minutes 5 secondes", "Game time, 2 minutes 5 seconds".
QString clock_spoken(std::int64_t seconds, bool english);

// The lines under the congratulation: the time, the hints used, the level's best time, and
// "Nouveau record !" / "New best!" when this win is one.
QString win_details_text(const WinReport& report, bool english);
// The same, for a screen reader.
QString win_details_spoken(const WinReport& report, bool english);

// The statistics command and window.
extern const Bilingual kStatistiques;
extern const Bilingual kStatisticsTitle;
extern const Bilingual kStatisticsLevels[3];
// Row headings of the statistics table, in the order of statistics_rows.
extern const Bilingual kStatisticsRows[10];
// The rows of the daily puzzles under those: dailies won, the run of days going on, the best.
extern const Bilingual kDailyRows[3];
extern const Bilingual kResetButton;
extern const Bilingual kCloseButton;
extern const Bilingual kResetQuestion;
extern const Bilingual kNoFigure;
// Over the reason a save failed, and under the reason a file could not be read.
extern const Bilingual kRecordSaveError;
extern const Bilingual kRecordLeftUnread;

// The ten figures of a level as the window shows them: played, won, lost, left, win rate,
// current streak, best streak, best time, median time, wins without a hint. A figure that
// does not exist yet (a rate before a game, a time before a win) is kNoFigure.
QString statistics_figure(const LevelStatistics& level, int row, bool english);
// Row `row` of kDailyRows for a level's dailies on `today`.
QString daily_figure(const DailyStatistics& daily, int row, const CalendarDate& today);

}  // namespace korvelix
