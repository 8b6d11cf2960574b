// The messages about broken files, in both languages, word for word: each kind of fault of
// the settings file and of the record of play, read or refused, and a path that holds what
// looks like a placeholder. Every message is whole sentences, each begun with a capital.
#include "file_problem_texts.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <cerrno>
#include <functional>

namespace korvelix {
namespace {

// The tests here create nothing at these three paths. They are only text, carried into a message
// by a FileProblem and expected back in it letter for letter.
const std::string kIni = "/home/ann/.config/korvelix/korvelix.ini";
const std::string kRec = "/home/ann/.config/korvelix/korvelix.rec";
// Given as kept_as in the rows where the refused record was moved aside. Rows that leave kept_as
// out expect the message without its "kept as" sentence.
const std::string kBad = "/home/ann/.config/korvelix/korvelix.rec.bad";

// French quotation marks, with the non-breaking spaces inside them.
QString fr(const std::string& path) {
  return QStringLiteral("«\u00a0") + QString::fromStdString(path) + QStringLiteral("\u00a0»");
}
// The English counterpart has straight quotation marks with no space inside them, and is joined
// with + for the same reason.
QString en(const std::string& path) {
  return QLatin1Char('"') + QString::fromStdString(path) + QLatin1Char('"');
}

// One row of the table below: a fault, the function that words it and the two messages expected.
// The rows fill the members by position, so reordering them here means reordering every row.
struct Case {
  const char* name;
  // The bool picks the language: false gives French, true English. One signature for the four
  // message functions lets a single loop run them all.
  std::function<QString(const FileProblem&, bool)> words;
  // The rows name just the fields their fault needs; the others keep their defaults. The names
  // must follow the order in which FileProblem declares its fields.
  FileProblem problem;
  QString french;
  QString english;
};

TEST(FileProblemTexts, EachKindOfBrokenFileInBothLanguages) {
  // Ending shared by the three record_unread_text rows. It starts with a blank because it is
  // appended straight after the full stop that closes the reason.
  const QString left_fr =
      " Ce fichier est laissé tel quel, et le relevé des parties n'est pas enregistré tant "
      "qu'il ne peut pas être lu.";
  const QString left_en =
      " This file is left as it is, and the record of play is not saved while it cannot be "
      "read.";
  const Case cases[] = {
      {"settings without permission",
       settings_unread_text,
       {.fault = FileFault::cannot_open, .file = kIni, .system_error = EACCES},
       "Le fichier des réglages " + fr(kIni) +
           " n'a pas pu être lu\u00a0: permission refusée. Le jeu démarre avec ses réglages par "
           "défaut.",
       "The settings file " + en(kIni) +
           " could not be read: permission denied. The game starts with its default settings."},
      {"settings over the cap",
       settings_unread_text,
       {.fault = FileFault::too_large, .file = kIni, .cap = 65536},
       "Le fichier des réglages " + fr(kIni) +
           " n'a pas pu être lu\u00a0: il dépasse 65536 octets. Le jeu démarre avec ses "
           "réglages par défaut.",
       "The settings file " + en(kIni) +
           " could not be read: it is larger than 65536 bytes. The game starts with its default "
           "settings."},
      {"record that is a named pipe",
       record_unread_text,
       {.fault = FileFault::not_regular, .file = kRec},
       "Le relevé des parties " + fr(kRec) +
           " n'a pas pu être lu\u00a0: ce n'est pas un fichier ordinaire." + left_fr,
       "The record of play " + en(kRec) + " could not be read: it is not a regular file." +
           left_en},
      {"record on a failing disk",
       record_unread_text,
       {.fault = FileFault::cannot_read, .file = kRec, .system_error = EIO},
       "Le relevé des parties " + fr(kRec) +
           " n'a pas pu être lu\u00a0: le disque a signalé une erreur d'entrée-sortie." + left_fr,
       "The record of play " + en(kRec) +
           " could not be read: the disk reported an input/output error." + left_en},
      {"record with an error of no name of ours",
       record_unread_text,
       {.fault = FileFault::cannot_open, .file = kRec, .system_error = EOVERFLOW},
       "Le relevé des parties " + fr(kRec) +
           " n'a pas pu être lu\u00a0: erreur du système "
           "n°\u00a0" +
           QString::number(EOVERFLOW) + "." + left_fr,
       "The record of play " + en(kRec) + " could not be read: system error " +
           QString::number(EOVERFLOW) + "." + left_en},
      {"record cut short, moved aside",
       record_refused_text,
       {.fault = FileFault::cut_short, .file = kRec, .key = "END", .kept_as = kBad},
       "Le relevé des parties " + fr(kRec) +
           " a été refusé\u00a0: il s'arrête avant sa dernière ligne, END. Il est gardé sous le "
           "nom " +
           fr(kBad) + ". Le relevé des parties repart de zéro.",
       "The record of play " + en(kRec) +
           " was refused: it stops before its last line, END. It "
           "is kept as " +
           en(kBad) + ". The record of play starts afresh."},
      {"record with a line missing, not moved",
       record_refused_text,
       {.fault = FileFault::line_missing, .file = kRec, .line = 5, .key = "LEVEL2"},
       "Le relevé des parties " + fr(kRec) +
           " a été refusé\u00a0: la ligne 5 devrait être LEVEL2. Le relevé des parties repart de "
           "zéro.",
       "The record of play " + en(kRec) +
           " was refused: line 5 should be LEVEL2. The record of play starts afresh."},
      {"record with a line not as written",
       record_refused_text,
       {.fault = FileFault::line_malformed,
        .file = kRec,
        .line = 8,
        .key = "TIMES3",
        .kept_as = kBad},
       "Le relevé des parties " + fr(kRec) +
           " a été refusé\u00a0: la ligne 8 (TIMES3) n'est pas écrite comme le jeu l'écrit. Il "
           "est gardé sous le nom " +
           fr(kBad) + ". Le relevé des parties repart de zéro.",
       "The record of play " + en(kRec) +
           " was refused: line 8 (TIMES3) is not written as the game writes it. It is kept as " +
           en(kBad) + ". The record of play starts afresh."},
      {"record whose figures disagree",
       record_refused_text,
       {.fault = FileFault::figures_disagree,
        .file = kRec,
        .line = 7,
        .key = "LEVEL3",
        .level = 3,
        .kept_as = kBad},
       "Le relevé des parties " + fr(kRec) +
           " a été refusé\u00a0: les chiffres du niveau 3 se contredisent. Il est gardé sous le "
           "nom " +
           fr(kBad) + ". Le relevé des parties repart de zéro.",
       "The record of play " + en(kRec) +
           " was refused: the figures of level 3 contradict each other. It is kept as " + en(kBad) +
           ". The record of play starts afresh."},
      {"kept game",
       kept_game_refused_text,
       {.fault = FileFault::kept_game_broken, .file = kRec},
       "La partie gardée dans " + fr(kRec) +
           " n'a pas pu être reprise\u00a0: ce n'est pas une partie que le jeu a pu faire. Les "
           "statistiques sont gardées.",
       "The game kept in " + en(kRec) +
           " could not be taken up again: it is not a game the program could have made. The "
           "statistics are kept."},
      // A path is put in as it is, never read as a placeholder for the reason.
      {"path holding %2",
       settings_unread_text,
       {.fault = FileFault::not_regular, .file = "/tmp/a%2b/korvelix.ini"},
       "Le fichier des réglages " + fr("/tmp/a%2b/korvelix.ini") +
           " n'a pas pu être lu\u00a0: ce n'est pas un fichier ordinaire. Le jeu démarre avec "
           "ses réglages par défaut.",
       "The settings file " + en("/tmp/a%2b/korvelix.ini") +
           " could not be read: it is not a regular file. The game starts with its default "
           "settings."},
  };
  // A full stop and a blank are followed by a capital; the text ends with a full stop.
  const QRegularExpression small_after_stop(QStringLiteral("\\.\\s+[^[:upper:]]"));
  for (const Case& c : cases) {
    // All rows fail at the same source lines, so the row's name in the trace is what tells them
    // apart.
    SCOPED_TRACE(c.name);
    const QString french = c.words(c.problem, false);
    const QString english = c.words(c.problem, true);
    EXPECT_EQ(french, c.french);
    EXPECT_EQ(english, c.english);
    // These checks read the texts produced, not the table, so a badly formed sentence is caught
    // even where the expected text has the same slip.
    for (const QString& text : {french, english}) {
      EXPECT_TRUE(text.endsWith(QLatin1Char('.'))) << text.toStdString();
      // The pattern needs white space after the stop, so the dot in "korvelix.ini" does not count
      // and neither does the final one. ". Le jeu" passes; ". le jeu" would fail.
      EXPECT_FALSE(text.contains(small_after_stop)) << text.toStdString();
      // Needs a text that is not empty, since at(0) must lie inside the string.
      EXPECT_TRUE(text.at(0).isUpper()) << text.toStdString();
    }
  }
}

}  // namespace
}  // namespace korvelix
