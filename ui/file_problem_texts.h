// The messages about the program's own files that could not be read or were refused (the
// settings file, the play record), French and English side by side, made from the core's
// FileProblem: whole sentences, the file's path in the language's quotation marks.
#pragma once

#include <QString>

#include "file_problem.h"

namespace korvelix {

// Why, as a clause to follow a colon: "permission refusée", "line 4 should be LEVEL2".
QString file_fault_text(const FileProblem& problem, bool english);

// The settings file could not be read; the game starts with its defaults.
QString settings_unread_text(const FileProblem& problem, bool english);
// The play record could not be read and is left as it is; nothing is saved meanwhile.
QString record_unread_text(const FileProblem& problem, bool english);
// The play record was refused, moved aside when it could be, and starts afresh.
QString record_refused_text(const FileProblem& problem, bool english);
// The game kept in the play record was refused; the statistics are kept.
QString kept_game_refused_text(const FileProblem& problem, bool english);

}  // namespace korvelix
