// The messages about unreadable or refused files in both languages.
#include "file_problem_texts.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>

#include "bilingual.h"
#include "play_record_texts.h"

namespace korvelix {
namespace {

// Turns a FileProblem into text for the player, in French or in English. Each constant pairs a
// French wording with its English one, in that order, and text_in picks one by the `english` flag.
// The four functions that build whole sentences put the quoted path and the clause from
// file_fault_text into a template, and that clause comes from system_reason when opening or
// reading failed. Nothing here keeps state, so the functions can be called in any order.
const Bilingual kPermissionDenied{"permission refusée", "permission denied"};
const Bilingual kNoSuchFile{"il n'existe pas", "it does not exist"};
const Bilingual kIsFolder{"c'est un dossier", "it is a folder"};
const Bilingual kPathNotFolder{"une partie de son chemin n'est pas un dossier",
                               "a part of its path is not a folder"};
const Bilingual kTooManyLinks{"trop de liens symboliques", "too many symbolic links"};
const Bilingual kInputOutput{"le disque a signalé une erreur d'entrée-sortie",
                             "the disk reported an input/output error"};
const Bilingual kNameTooLong{"son nom est trop long", "its name is too long"};
const Bilingual kSystemError{"erreur du système n°\u00a0%1", "system error %1"};
const Bilingual kNotRegular{"ce n'est pas un fichier ordinaire", "it is not a regular file"};
const Bilingual kTooLarge{"il dépasse %1 octets", "it is larger than %1 bytes"};
const Bilingual kCutShort{"il s'arrête avant sa dernière ligne, %1",
                          "it stops before its last line, %1"};
// %1 is the line number and %2 the key, in both languages: file_fault_text fills them in that
// order, so a rewording may move the markers but not swap their numbers.
const Bilingual kLineMissing{"la ligne %1 devrait être %2", "line %1 should be %2"};
const Bilingual kLineMalformed{"la ligne %1 (%2) n'est pas écrite comme le jeu l'écrit",
                               "line %1 (%2) is not written as the game writes it"};
const Bilingual kFiguresDisagree{"les chiffres du niveau %1 se contredisent",
                                 "the figures of level %1 contradict each other"};
const Bilingual kKeptGameBroken{"ce n'est pas une partie que le jeu a pu faire",
                                "it is not a game the program could have made"};

// In the whole sentences %1 is the quoted path and %2 the reason. The template supplies the colon
// before the reason and the full stop after it, so the clauses above start in lower case and end
// without a stop.
const Bilingual kSettingsUnread{
    "Le fichier des réglages %1 n'a pas pu être lu\u00a0: %2. Le jeu démarre avec ses réglages "
    "par défaut.",
    "The settings file %1 could not be read: %2. The game starts with its default settings."};
const Bilingual kRecordUnread{"Le relevé des parties %1 n'a pas pu être lu\u00a0: %2.",
                              "The record of play %1 could not be read: %2."};
const Bilingual kRecordRefused{"Le relevé des parties %1 a été refusé\u00a0: %2.",
                               "The record of play %1 was refused: %2."};
const Bilingual kRecordKeptAs{"Il est gardé sous le nom %1.", "It is kept as %1."};
const Bilingual kRecordAfresh{"Le relevé des parties repart de zéro.",
                              "The record of play starts afresh."};
const Bilingual kKeptGameRefused{
    "La partie gardée dans %1 n'a pas pu être reprise\u00a0: %2. Les statistiques sont gardées.",
    "The game kept in %1 could not be taken up again: %2. The statistics are kept."};

// A path as the system's bytes decode, in the language's quotation marks.
QString quoted(const std::string& path, bool english) {
  // The decoded name is for display only: bytes that do not decode may not survive the way back to
  // a path.
  const QString name = QFile::decodeName(QByteArray::fromStdString(path));
  return english ? QStringLiteral("\"") + name + QStringLiteral("\"")
                 : QStringLiteral("«\u00a0") + name + QStringLiteral("\u00a0»");
}

// Takes an errno value. The common ones get words of their own; any other shows its number, so 28
// gives "system error 28".
QString system_reason(int error, bool english) {
  switch (error) {
    case EACCES:
    case EPERM:
      return text_in(kPermissionDenied, english);
    case ENOENT:
      return text_in(kNoSuchFile, english);
    case EISDIR:
      return text_in(kIsFolder, english);
    case ENOTDIR:
      return text_in(kPathNotFolder, english);
    case ELOOP:
      return text_in(kTooManyLinks, english);
    case EIO:
      return text_in(kInputOutput, english);
    case ENAMETOOLONG:
      return text_in(kNameTooLong, english);
    default:
      return text_in(kSystemError, english).arg(error);
  }
}

}  // namespace

QString file_fault_text(const FileProblem& problem, bool english) {
  const QString key = QString::fromStdString(problem.key);
  // There is no default case, so a compiler that checks switches over enums can point out a new
  // fault left without a text.
  switch (problem.fault) {
    case FileFault::cannot_open:
    case FileFault::cannot_read:
      return system_reason(problem.system_error, english);
    case FileFault::not_regular:
      return text_in(kNotRegular, english);
    case FileFault::too_large:
      return text_in(kTooLarge, english).arg(static_cast<qulonglong>(problem.cap));
    case FileFault::cut_short:
      return text_in(kCutShort, english).arg(key);
    case FileFault::line_missing:
      return text_in(kLineMissing, english).arg(static_cast<qulonglong>(problem.line)).arg(key);
    case FileFault::line_malformed:
      return text_in(kLineMalformed, english).arg(static_cast<qulonglong>(problem.line)).arg(key);
    case FileFault::figures_disagree:
      return text_in(kFiguresDisagree, english).arg(problem.level);
    case FileFault::kept_game_broken:
      return text_in(kKeptGameBroken, english);
  }
  // Reached only by a value outside the cases above; the caller's sentence then has nothing after
  // its colon.
  return {};
}

// Path and reason go into one arg call, which replaces both markers in a single pass: a path that
// itself contains "%2" is shown as it is. The other sentences below rely on the same.
QString settings_unread_text(const FileProblem& problem, bool english) {
  return text_in(kSettingsUnread, english)
      .arg(quoted(problem.file, english), file_fault_text(problem, english));
}

QString record_unread_text(const FileProblem& problem, bool english) {
  return text_in(kRecordUnread, english)
             .arg(quoted(problem.file, english), file_fault_text(problem, english)) +
         QLatin1Char(' ') + text_in(kRecordLeftUnread, english);
}

QString record_refused_text(const FileProblem& problem, bool english) {
  QString text = text_in(kRecordRefused, english)
                     .arg(quoted(problem.file, english), file_fault_text(problem, english));
  // An empty kept_as means there is no new name to tell, so that sentence is left out and the
  // other two still read on.
  if (!problem.kept_as.empty()) {
    text +=
        QLatin1Char(' ') + text_in(kRecordKeptAs, english).arg(quoted(problem.kept_as, english));
  }
  return text + QLatin1Char(' ') + text_in(kRecordAfresh, english);
}

QString kept_game_refused_text(const FileProblem& problem, bool english) {
  return text_in(kKeptGameRefused, english)
      .arg(quoted(problem.file, english), file_fault_text(problem, english));
}

}  // namespace korvelix
