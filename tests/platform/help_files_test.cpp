// The game's two help files, as copied beside the program: readable by the viewer, the
// same sections in both languages, and the words a player looks for, keys included.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include "qt_help_viewer.h"
#include "qt_printers.h"

namespace korvelix {
namespace {

QString read_help(const char* name) {
  QFile file(QStringLiteral(KORVELIX_APP_DIR "/") + QLatin1String(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name << " is not beside the program";
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(file.readAll());
  EXPECT_FALSE(utf8.hasError()) << name << " is not UTF-8";
  return text;
}

// The kinds of block the viewer shows, in order: h1, h2, p, ul, li.
QStringList block_kinds(const QString& text) {
  QStringList kinds;
  static const QRegularExpression tag(QStringLiteral("<(h1|h2|p|ul|li)>"));
  for (const auto& match : tag.globalMatch(QtHelpViewer::to_html(text))) kinds << match.captured(1);
  return kinds;
}

TEST(HelpFilesTest, BothLanguagesHaveTheSameSections) {
  const QString french = read_help("KORVELIX_FR.HLP");
  const QString english = read_help("KORVELIX_EN.HLP");
  EXPECT_EQ(QtHelpViewer::title_of(french), "Korvelix - Aide");
  EXPECT_EQ(QtHelpViewer::title_of(english), "Korvelix - Help");
  const QStringList kinds = block_kinds(french);
  EXPECT_EQ(kinds, block_kinds(english));
  EXPECT_GE(kinds.count("h2"), 6);
}

TEST(HelpFilesTest, EachNamesTheFleetTheLevelsAndTheMenu) {
  struct Case {
    const char* file;
    std::vector<const char*> words;
  };
  const Case cases[] = {
      {"KORVELIX_FR.HLP",
       {"1 porte-avions de 4 cases", "2 destroyers de 3 cases", "3 frégates de 2 cases",
        "4 sous-marins de 1 case", "pas même par un coin", "Bouton gauche", "Bouton droit",
        "Facile", "Difficile", "Pour experts", "Nouveau", "Niveau", "Langue", "Info", "- ?",
        "- F\u00a0: un lecteur d'écran dit les navires encore à trouver",
        "- F10\u00a0:", "- Tab\u00a0:", "Échap ferme la fenêtre", "Ctrl+Z\u00a0: Annuler",
        "Espace ou X\u00a0:", "- Annuler et Rétablir"}},
      {"KORVELIX_EN.HLP",
       {"1 aircraft carrier of 4 squares", "2 destroyers of 3 squares", "3 frigates of 2 squares",
        "4 submarines of 1 square", "not even at a corner", "Left button", "Right button", "Easy",
        "Difficult", "For experts", "New", "Level", "Language", "Info", "- ?",
        "- F: a screen reader says the ships still to find",
        "- F10:", "- Tab:", "Escape closes the window", "Ctrl+Z: Undo", "Space or X:",
        "- Undo and Redo"}},
  };
  for (const Case& c : cases) {
    const QString text = read_help(c.file);
    for (const char* word : c.words) {
      EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << c.file << " lacks " << word;
    }
  }
}

// French puts a non-breaking space before : ; ! ? and inside « », so a line never starts
// with one of them.
TEST(HelpFilesTest, FrenchPunctuationDoesNotBreakAwayFromItsWord) {
  const QString french = read_help("KORVELIX_FR.HLP");
  static const QRegularExpression loose(QStringLiteral("[^-] [:;!?»]|« "));
  const QRegularExpressionMatch match = loose.match(french);
  EXPECT_FALSE(match.hasMatch()) << match.captured().toStdString();
}

}  // namespace
}  // namespace korvelix
