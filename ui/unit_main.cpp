// The main window: its controls at their places, the menu, the text table of both
// languages, and the handlers that connect the window's events to the game.
#include "unit_main.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>

#include "author_url.h"
#include "bevel_panel.h"
#include "bilingual.h"
#include "board_accessible.h"
#include "board_grid.h"
#include "board_painting.h"
#include "label_url.h"
#include "new_game.h"
#include "picture_loading.h"
#include "settings_file.h"
#include "settings_save.h"
#include "window_centring.h"

namespace korvelix {
namespace {

// ---- Every text of the window, French and English side by side. ----

// What the language commands set.
const Bilingual kNouveau{"Nouveau", "New"};
const Bilingual kNiveau{"Niveau", "Level"};
const Bilingual kFacile{"Facile", "Easy"};
const Bilingual kDifficile{"Difficile", "Difficult"};
const Bilingual kExpert{"Pour experts", "For experts"};
const Bilingual kSolutionUnique{"Solution unique", "Single solution"};
const Bilingual kLangue{"Langue", "Language"};
const Bilingual kLabel3{"Ecrit par Pellacor", "Written by Pellacor"};
const Bilingual kArsenal{"Navires restant à placer", "Remaining ships to place"};
const Bilingual kFrigates{" 2 Frégates (2 cases)", " 2 Frigates (2 squares)"};
const Bilingual kSubmarines{" 3 Sous-marins (1 case)", " 3 Submarines (1 square)"};
const Bilingual kHelpFile{"KORVELIX_FR.HLP", "KORVELIX_EN.HLP"};
const Bilingual kIndice{"Indice", "Hint"};

// The hint's reasons. %1 the square, %2 the line ("Ligne 4", "Colonne C"), %3 a number.
const Bilingual kRow{"ligne %1", "row %1"};
const Bilingual kColumn{"colonne %1", "column %1"};
const Bilingual kIsWater{"%1 est de l'eau", "%1 is water"};
const Bilingual kIsShip{"%1 est un navire", "%1 is a ship"};
const Bilingual kLineComplete{"%1 : ses %2 navires sont trouvés, %3.", "%1 has its %2 ships: %3."};
const Bilingual kLineCompleteOne{"%1 : son navire est trouvé, %2.", "%1 has its ship: %2."};
const Bilingual kLineEmpty{"%1 n'a aucun navire : %2.", "%1 has no ship: %2."};
const Bilingual kLineShort{"%1 : ses %2 navires ne tiennent que sur ses cases encore libres, %3.",
                           "%1 needs every open square for its %2 ships: %3."};
const Bilingual kCorner{"Les navires ne se touchent pas, même par un coin ; %1 touche %2 : %3.",
                        "Ships never touch, not even at a corner; %1 touches %2: %3."};
const Bilingual kRunTooLong{
    "Un navire en %1 formerait une ligne de %2 cases, plus longue que tous les navires qui "
    "manquent : %3.",
    "A ship at %1 would make a line of %2 squares, longer than any ship still missing: %3."};
const Bilingual kFleetFound{"Tous les navires sont trouvés : %1.", "Every ship is found: %1."};
const Bilingual kOnlyPlace{"Un seul emplacement reste pour %1 : %2.",
                           "Only one place is left for %1: %2."};
const Bilingual kOnlyPlaces{"Il ne reste que %1 emplacements pour %2 : %3.",
                            "Only %1 places are left for %2: %3."};
const Bilingual kEveryPlace{"Tous les emplacements qui restent pour %1 couvrent %2 : %3.",
                            "Every place left for %1 covers %2: %3."};
const Bilingual kNoRoom{"Aucun navire qui manque ne tient sur %1 : %2.",
                        "No missing ship fits on %1: %2."};
const Bilingual kLineWays{"Quelle que soit la place des %1 navires de la %2, %3.",
                          "However the %1 ships of %2 lie, %3."};
const Bilingual kIfShip{"Si %1 était un navire, %2 : %3.", "If %1 were a ship, %2: %3."};
const Bilingual kIfWater{"Si %1 était de l'eau, %2 : %3.", "If %1 were water, %2: %3."};
const Bilingual kWrongMark{"%1 ne peut pas être un navire. %2", "%1 cannot be a ship. %2"};
// What a trial breaks.
const Bilingual kBrokeOver{"la %1 aurait plus de %2 navires", "%1 would have more than %2 ships"};
const Bilingual kBrokeUnder{"la %1 ne pourrait plus atteindre %2", "%1 could no longer reach %2"};
const Bilingual kBrokeWays{"la %1 ne pourrait plus recevoir ses %2 navires",
                           "%1 could no longer hold its %2 ships"};
const Bilingual kBrokeTouch{"deux navires se toucheraient", "two ships would touch"};
const Bilingual kBrokeRun{"un navire serait plus long que tous ceux qui manquent",
                          "a ship would be longer than any ship still missing"};
const Bilingual kBrokePlace{"il ne resterait plus de place pour %1",
                            "no place would be left for %1"};
const Bilingual kBrokeFleet{"la flotte ne pourrait plus être complétée",
                            "the fleet could no longer be completed"};
const Bilingual kBrokeTooMany{"il y aurait trop de %1", "there would be too many %1"};
// The ships by length: the one missing, the missing ones, all of that kind.
const Bilingual kMissingShip[] = {{"", ""},
                                  {"le sous-marin qui manque", "the missing submarine"},
                                  {"la frégate qui manque", "the missing frigate"},
                                  {"le destroyer qui manque", "the missing destroyer"},
                                  {"le porte-avions", "the carrier"}};
const Bilingual kMissingShips[] = {{"", ""},
                                   {"les sous-marins qui manquent", "the missing submarines"},
                                   {"les frégates qui manquent", "the missing frigates"},
                                   {"les destroyers qui manquent", "the missing destroyers"},
                                   {"le porte-avions", "the carrier"}};
const Bilingual kShipsOfKind[] = {{"", ""},
                                  {"sous-marins", "submarines"},
                                  {"frégates", "frigates"},
                                  {"destroyers", "destroyers"},
                                  {"porte-avions", "carriers"}};
// What a screen reader calls the ship pictures of the panel.
const Bilingual kCarrierPicture{"Porte-avions", "Aircraft carrier"};
const Bilingual kDestroyerPicture{"Destroyer", "Destroyer"};
const Bilingual kFrigatePicture{"Frégate", "Frigate"};
const Bilingual kSubmarinePicture{"Sous-marin", "Submarine"};

// The ship panel per level: the ships still to find once the level's given ships show.
struct LevelPanel {
  Bilingual carrier;
  bool carrier_picture;
  Bilingual destroyers;
  bool second_destroyer_picture;
};
const LevelPanel kLevelPanels[] = {
    {{" 0 Porte-avions (4 cases)", " 0 Aircraft carrier (4 squares)"},
     false,
     {" 1 Destroyer (3 cases)", " 1 Destroyer (3 squares)"},
     false},
    {{" 1 Porte-avions (4 cases)", " 1 Aircraft carrier (4 squares)"},
     true,
     {" 1 Destroyer (3 cases)", " 1 Destroyer (3 squares)"},
     false},
    {{" 1 Porte-avions (4 cases)", " 1 Aircraft carrier (4 squares)"},
     true,
     {" 2 Destroyers (3 cases)", " 2 Destroyers (3 squares)"},
     true},
};

// The window as designed, before any language command: French with its own captions.
const char* const kDesignFacile = "1 : Facile";
const char* const kDesignDifficile = "2 : Difficile";
const char* const kDesignExpert = "3 : Pour Experts";
const char* const kDesignLabel3 = "Ecrit par Pellacor ";
const char* const kDesignTitle = "KORVELIX";
const char* const kTitle = " KORVELIX ";
// Neither language changes these.
const char* const kEnglishItem = "English";
const char* const kFrancaisItem = "Français";
const char* const kInfoItem = "Info";
const char* const kAideItem = "?";
const char* const kBravo = "  Bravo !";
const char* const kSettingsErrorTitle = "Erreur";
const char* const kSettingsError = "korvelix error";
const char* const kApplicationTitle = "Korvelix";

QString square_name(SquareRef square) {
  return QChar(u'A' + square.column - 1) + QString::number(square.row);
}

// "row 4" or "column C"; `capital` starts a sentence with it.
QString line_name(LineRef line, bool english, bool capital) {
  QString name = line.column ? kColumn.in(english).arg(QChar(u'A' + line.index - 1))
                             : kRow.in(english).arg(line.index);
  if (capital) name[0] = name[0].toUpper();
  return name;
}

QString missing_ships(int length, int count, bool english) {
  return (count > 1 ? kMissingShips : kMissingShip)[length].in(english);
}

QString breakage_text(const Step& step, bool english) {
  const QString line = line_name(step.broken_line, english, false);
  switch (step.broken) {
    case Breakage::line_over:
      return kBrokeOver.in(english).arg(line).arg(step.broken_number);
    case Breakage::line_under:
      return kBrokeUnder.in(english).arg(line).arg(step.broken_number);
    case Breakage::line_ways:
      return kBrokeWays.in(english).arg(line).arg(step.broken_number);
    case Breakage::ships_touch:
      return kBrokeTouch.in(english);
    case Breakage::run_too_long:
      return kBrokeRun.in(english);
    case Breakage::no_place:
      if (step.broken_length == 0) return kBrokeFleet.in(english);
      return kBrokePlace.in(english).arg(missing_ships(step.broken_length, 1, english));
    case Breakage::too_many:
      return kBrokeTooMany.in(english).arg(kShipsOfKind[step.broken_length].in(english));
    case Breakage::none:
      break;
  }
  return kBrokeFleet.in(english);
}

// ---- Colours and fonts. ----

const QColor kMoneyGreen{192, 220, 192};
// The hint balloon's ground: its square is water, or a ship.
const QColor kHintWater{215, 232, 255};
const QColor kHintShip{255, 236, 190};
// The desktop's colour for the gradient of an active window caption.
const QColor kGradientActiveCaption{185, 209, 234};

QFont font_of(const char* family, int pixels, bool bold = false, bool italic = false,
              bool underline = false) {
  QFont font(QString::fromLatin1(family));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  return font;
}

// The window's fonts. The first five show in the window's first frame (the form's font in
// the menu bar and the board's clues); the balloon's and the congratulation's come later.
QFont form_font() { return font_of("MS Sans Serif", 11); }
QFont board_font() { return font_of("Arial", 16, true); }
QFont arsenal_font() { return font_of("Arial", 11, true); }
QFont title_font() { return font_of("Arial", 16, true, true); }
QFont link_font() { return font_of("Arial", 15, true, false, true); }
QFont balloon_font() { return font_of("Arial", 12); }
QFont bravo_font() { return font_of("Arial", 21, true); }

void fill_with(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// The classic group box: the whole box in its colour, a thin grey frame whose top line
// runs through the middle of the caption, the caption on a strip of the box's colour. Qt's
// own styles put the frame under the caption, where it would cut through the ship pictures
// that sit 16 pixels from the top of their boxes.
QGroupBox* group_box(QWidget* parent, QRect place, const char* caption, const QColor& colour) {
  auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
  box->setGeometry(place);
  fill_with(box, colour);
  box->setStyleSheet(QStringLiteral("QGroupBox { background-color: %1; background-clip: margin;"
                                    " border: 1px solid rgb(160, 160, 160);"
                                    " border-radius: 0px; margin-top: 6px; }"
                                    "QGroupBox::title { subcontrol-origin: margin;"
                                    " subcontrol-position: top left; left: 6px; top: 0px;"
                                    " padding: 0px 2px 0px 0px; background-color: %1; }")
                         .arg(colour.name()));
  // A style sheet stops the font from flowing down from the parent, so the box takes it
  // explicitly: the ship boxes use the ship panel's font.
  box->setFont(parent->font());
  return box;
}

QLabel* panel_picture(QWidget* parent, QRect place, const char* picture, bool visible) {
  auto* label = new QLabel(parent);
  label->setGeometry(place);
  label->setPixmap(
      transparent_pixmap(picture_path(QString::fromLatin1(picture)), kPanelSeeThrough));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setVisible(visible);
  return label;
}

}  // namespace

QString hint_text(const Hint& hint, bool english) {
  const Step& step = hint.step;
  const QString square = square_name(step.square);
  const QString verdict = (step.value == kMarkShip ? kIsShip : kIsWater).in(english).arg(square);
  const QString line = line_name(step.line, english, true);
  const QString number = QString::number(step.number);
  QString reason;
  switch (step.rule) {
    case StepRule::line_complete:
      if (step.number == 0) {
        reason = kLineEmpty.in(english).arg(line, verdict);
      } else if (step.number == 1) {
        reason = kLineCompleteOne.in(english).arg(line, verdict);
      } else {
        reason = kLineComplete.in(english).arg(line, number, verdict);
      }
      break;
    case StepRule::line_short:
      reason = kLineShort.in(english).arg(line, number, verdict);
      break;
    case StepRule::corner:
      reason = kCorner.in(english).arg(square, square_name(step.source), verdict);
      break;
    case StepRule::run_too_long:
      reason = step.ship_length == 0
                   ? kFleetFound.in(english).arg(verdict)
                   : kRunTooLong.in(english).arg(square, QString::number(step.count), verdict);
      break;
    case StepRule::only_places:
      reason =
          step.count == 1
              ? kOnlyPlace.in(english).arg(missing_ships(step.ship_length, 1, english), verdict)
              : kOnlyPlaces.in(english).arg(QString::number(step.count),
                                            missing_ships(step.ship_length, step.count, english),
                                            verdict);
      break;
    case StepRule::every_place:
      reason = kEveryPlace.in(english).arg(missing_ships(step.ship_length, step.count, english),
                                           square, verdict);
      break;
    case StepRule::no_room:
      reason = kNoRoom.in(english).arg(square, verdict);
      break;
    case StepRule::line_ways:
      reason = kLineWays.in(english).arg(number, line_name(step.line, english, false), verdict);
      break;
    case StepRule::trial:
      reason = (step.value == kMarkWater ? kIfShip : kIfWater)
                   .in(english)
                   .arg(square, breakage_text(step, english), verdict);
      break;
  }
  if (hint.wrong_mark) return kWrongMark.in(english).arg(square, reason);
  return reason;
}

TForm1::TForm1(Platform& platform, SettingsLocation location, RandomSource& random, QWidget* parent)
    : QMainWindow(parent),
      platform_(platform),
      location_(std::move(location)),
      random_(random),
      help_file_(kHelpFile.in(false)) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QString::fromLatin1(kDesignTitle));
  setFont(form_font());
  build_controls();
  build_menu();
  // The client area has a fixed size; the window is that plus the menu bar, and cannot be
  // resized.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  layout()->activate();
  FormCreate();
}

TForm1::~TForm1() = default;

QList<QFont> TForm1::first_frame_fonts() {
  return {form_font(), board_font(), arsenal_font(), title_font(), link_font()};
}

void TForm1::load_first_frame_fonts() {
  for (const QFont& font : first_frame_fonts()) QFontMetrics(font).height();
}

void TForm1::build_controls() {
  client = new QWidget(this);
  client->setFixedSize(702, 495);
  fill_with(client, kMoneyGreen);
  client->installEventFilter(this);
  setCentralWidget(client);

  StringGridGame = new BoardGrid(client);
  StringGridGame->move(16, 16);
  StringGridGame->setFont(board_font());
  connect(StringGridGame, &BoardGrid::mouse_released, this, &TForm1::StringGridGameMouseUp);
  connect(StringGridGame, &BoardGrid::square_played, this, &TForm1::StringGridGameSquarePlayed);
  StringGridGame->set_game(&state_, [this] { return english(); });

  GroupBoxArsenal =
      group_box(client, {480, 16, 209, 369}, "Navires restant à placer", kGradientActiveCaption);
  GroupBoxArsenal->setFont(arsenal_font());
  GroupBoxPA =
      group_box(GroupBoxArsenal, {8, 16, 193, 65}, " 0 Porte-avions (4 cases)", kMoneyGreen);
  ImagePAH1 = panel_picture(GroupBoxPA, {13, 16, 164, 41}, "PanelPA", false);
  GroupBoxDE = group_box(GroupBoxArsenal, {8, 88, 185, 113}, " 1 Destroyer (3 cases)", kMoneyGreen);
  ImageDEH1 = panel_picture(GroupBoxDE, {14, 16, 123, 41}, "PanelDE", true);
  ImageDEH2 = panel_picture(GroupBoxDE, {14, 64, 123, 41}, "PanelDE", false);
  GroupBoxFR = group_box(GroupBoxArsenal, {8, 208, 193, 65}, " 2 Frégates (2 cases)", kMoneyGreen);
  ImageFRH1 = panel_picture(GroupBoxFR, {7, 16, 82, 41}, "PanelFR", true);
  ImageFRH2 = panel_picture(GroupBoxFR, {103, 16, 82, 41}, "PanelFR", true);
  GroupBoxSM =
      group_box(GroupBoxArsenal, {8, 280, 193, 73}, " 3 Sous-marins (1 case)", kMoneyGreen);
  ImageSM1 = panel_picture(GroupBoxSM, {8, 16, 41, 41}, "PanelSM", true);
  ImageSM2 = panel_picture(GroupBoxSM, {72, 16, 41, 41}, "PanelSM", true);
  ImageSM3 = panel_picture(GroupBoxSM, {136, 16, 41, 41}, "PanelSM", true);

  // The hint's balloon: over the board by the square it names, never in the way of a click.
  hint_balloon_ = new QLabel(client);
  hint_balloon_->setObjectName(QStringLiteral("HintBalloon"));
  hint_balloon_->setWordWrap(true);
  hint_balloon_->setFixedWidth(250);
  hint_balloon_->setFont(balloon_font());
  hint_balloon_->setAttribute(Qt::WA_TransparentForMouseEvents);
  hint_balloon_->hide();

  Panel1 = new BevelPanel(client);
  Panel1->setGeometry(480, 392, 209, 79);
  Panel1->set_bevels(BevelPanel::Bevel::raised, BevelPanel::Bevel::lowered, 2);
  Panel1->set_border_width(3);
  Panel1->set_single_border(true);
  Panel1->set_color(kMoneyGreen);
  const QPoint panel1_client = QPoint(Panel1->edge(), Panel1->edge());
  Label3 = new QLabel(QString::fromUtf8(kDesignLabel3), Panel1);
  Label3->setGeometry(QRect(panel1_client + QPoint(16, 16), QSize(169, 18)));
  Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label3->setFont(title_font());
  LabelUrl1 = new TLabelUrl(platform_.url, Panel1);
  LabelUrl1->setGeometry(QRect(panel1_client + QPoint(38, 41), QSize(134, 18)));
  LabelUrl1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  LabelUrl1->setFont(link_font());
  LabelUrl1->setUrl(QString::fromUtf8(kAuthorUrl));
  LabelUrl1->widen_to_caption();

  MemoFileInit = new QPlainTextEdit(client);
  MemoFileInit->setGeometry(83, 464, 41, 25);
  MemoFileInit->setLineWrapMode(QPlainTextEdit::NoWrap);
  MemoFileInit->setPlainText(QStringLiteral("MemoFileInit"));
  MemoFileInit->hide();

  Label1 = new QLabel(QStringLiteral("Label1"), client);
  Label1->setGeometry(8, 480, 32, 13);
  Label1->hide();
  leave_out_of_accessible_tree(*MemoFileInit);
  leave_out_of_accessible_tree(*Label1);
  // The hint reaches screen readers as the square's description and an announcement.
  leave_out_of_accessible_tree(*hint_balloon_);

  // Made after the board so that it lies above it.
  PanelReussi = new BevelPanel(client);
  PanelReussi->setGeometry(184, 200, 177, 57);
  PanelReussi->set_bevels(BevelPanel::Bevel::raised, BevelPanel::Bevel::lowered, 3);
  PanelReussi->set_color(kGradientActiveCaption);
  PanelReussi->set_caption(QString::fromLatin1(kBravo), Qt::AlignLeft | Qt::AlignVCenter);
  PanelReussi->setFont(bravo_font());
  {
    QPalette palette = PanelReussi->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    PanelReussi->setPalette(palette);
  }
  BitBtnOK = new QPushButton(PanelReussi);
  BitBtnOK->setGeometry(
      QRect(QPoint(PanelReussi->edge(), PanelReussi->edge()) + QPoint(120, 16), QSize(33, 25)));
  QIcon tick;
  tick.addPixmap(transparent_pixmap(picture_path(QStringLiteral("Tick")), kTickSeeThrough),
                 QIcon::Normal);
  tick.addPixmap(transparent_pixmap(picture_path(QStringLiteral("TickDisabled")), kTickSeeThrough),
                 QIcon::Disabled);
  BitBtnOK->setIcon(tick);
  BitBtnOK->setIconSize(QSize(18, 18));
  BitBtnOK->setDefault(true);
  connect(BitBtnOK, &QPushButton::clicked, this, &TForm1::BitBtnOKClick);
  PanelReussi->hide();

  Timerdebut = new QTimer(this);
  Timerdebut->setInterval(200);
  Timerdebut->setSingleShot(true);
  connect(Timerdebut, &QTimer::timeout, this, &TForm1::TimerdebutTimer);
}

void TForm1::build_menu() {
  QMenuBar* bar = menuBar();
  // Captions hold no '&', so none gets an access letter.
  MenuNouveau = bar->addAction(QStringLiteral("Nouveau"));
  connect(MenuNouveau, &QAction::triggered, this, &TForm1::MenuNouveauClick);
  // Not on the bar until the single solution mode is checked.
  MenuIndice = new QAction(kIndice.in(false), this);
  connect(MenuIndice, &QAction::triggered, this, &TForm1::MenuIndiceClick);

  menuNiveau = bar->addMenu(QStringLiteral("Niveau"));
  auto* levels = new QActionGroup(this);
  levels->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  const auto level_item = [&](const char* caption, void (TForm1::*handler)()) {
    QAction* item = menuNiveau->addAction(QString::fromUtf8(caption));
    item->setCheckable(true);
    levels->addAction(item);
    connect(item, &QAction::toggled, this, [this, item](bool on) {
      if (on) level_item_just_checked_ = item;
    });
    connect(item, &QAction::triggered, this, handler);
    return item;
  };
  MenuFacile = level_item(kDesignFacile, &TForm1::MenuFacileClick);
  MenuDifficile = level_item(kDesignDifficile, &TForm1::MenuDifficileClick);
  MenuExpert = level_item(kDesignExpert, &TForm1::MenuExpertClick);
  MenuFacile->setChecked(true);
  level_item_just_checked_ = nullptr;
  // Not one of the radio group: a mode that goes with any level, off by design.
  menuNiveau->addSeparator();
  MenuSolutionUnique = menuNiveau->addAction(kSolutionUnique.in(false));
  MenuSolutionUnique->setCheckable(true);
  connect(MenuSolutionUnique, &QAction::triggered, this, &TForm1::MenuSolutionUniqueClick);
  connect(MenuSolutionUnique, &QAction::toggled, this, &TForm1::show_hint_command);

  MenuLangue = bar->addMenu(QStringLiteral("Langue"));
  auto* languages = new QActionGroup(this);
  languages->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  MenuEnglish = MenuLangue->addAction(QString::fromUtf8(kEnglishItem));
  MenuFrancais = MenuLangue->addAction(QString::fromUtf8(kFrancaisItem));
  for (QAction* item : {MenuEnglish, MenuFrancais}) {
    item->setCheckable(true);
    languages->addAction(item);
  }
  MenuFrancais->setChecked(true);
  connect(MenuEnglish, &QAction::triggered, this, &TForm1::MenuEnglishClick);
  connect(MenuFrancais, &QAction::triggered, this, &TForm1::MenuFrancaisClick);

  MenuInfo = bar->addAction(QString::fromUtf8(kInfoItem));
  connect(MenuInfo, &QAction::triggered, this, &TForm1::MenuInfoClick);
  MenuAide = bar->addAction(QString::fromUtf8(kAideItem));
  connect(MenuAide, &QAction::triggered, this, &TForm1::MenuAideClick);
  name_for_screen_readers(*PanelReussi, *BitBtnOK, *bar, false);
  name_ship_panel();
}

void TForm1::name_ship_panel() {
  // Left to Qt, every box and picture would take the caption of the box around it.
  for (QGroupBox* box : {GroupBoxArsenal, GroupBoxPA, GroupBoxDE, GroupBoxFR, GroupBoxSM}) {
    box->setAccessibleName(box->title().trimmed());
  }
  const bool in_english = english();
  ImagePAH1->setAccessibleName(kCarrierPicture.in(in_english));
  for (QLabel* picture : {ImageDEH1, ImageDEH2}) {
    picture->setAccessibleName(kDestroyerPicture.in(in_english));
  }
  for (QLabel* picture : {ImageFRH1, ImageFRH2}) {
    picture->setAccessibleName(kFrigatePicture.in(in_english));
  }
  for (QLabel* picture : {ImageSM1, ImageSM2, ImageSM3}) {
    picture->setAccessibleName(kSubmarinePicture.in(in_english));
  }
}

void TForm1::set_info_window(QWidget* info_window) {
  info_window_ = info_window;
}

void TForm1::set_info_window_maker(std::function<QWidget*()> make) {
  make_info_window_ = std::move(make);
}

QWidget* TForm1::info_window() {
  if (info_window_ == nullptr && make_info_window_) info_window_ = make_info_window_();
  return info_window_;
}

int TForm1::level() const {
  if (MenuFacile->isChecked()) return 1;
  if (MenuDifficile->isChecked()) return 2;
  return 3;
}

bool TForm1::english() const {
  return MenuEnglish->isChecked();
}

bool TForm1::single_solution() const {
  return MenuSolutionUnique->isChecked();
}

// ---- Window events. ----

void TForm1::FormCreate() {
  // Qt paints every widget through a back buffer already; there is no double buffering to
  // switch on.
  // Before the first show the window manager has not framed the window yet, so the outer
  // size known here is the client area with the menu bar; the centring is done again when
  // the frame is known (centre_when_framed).
  centre_on_screen();
  if (location_.settings_file_exists) read_settings();
}

void TForm1::centre_on_screen() {
  // Centred on the whole screen by the window's outer size, halves to even, no clamping.
  // move() places the frame's top left corner.
  const QRect screen_area = screen()->geometry();
  centred_size_ = frameGeometry().size();
  move(screen_area.left() + centred_offset(screen_area.width(), centred_size_.width()),
       screen_area.top() + centred_offset(screen_area.height(), centred_size_.height()));
}

void TForm1::centre_when_framed() {
  if (!awaiting_frame_ || frameGeometry().size() == centred_size_) return;
  awaiting_frame_ = false;
  centre_on_screen();
}

void TForm1::FormShow() {
  if (state_.game_started) return;
  // A level read from the settings file has already built a game while the window was
  // made; that game is never seen, the timer's game replaces it.
  StringGridGame->clear_surface();
  StringGridGame->setFocus();
  Timerdebut->start();
  setWindowTitle(QString::fromLatin1(kTitle) + version_text);
}

void TForm1::FormPaint() {
  redraw_board(state_, *StringGridGame);
}

void TForm1::FormActivate() {
  redraw_board(state_, *StringGridGame);
}

void TForm1::FormClose() {
  save_configuration();
}

void TForm1::TimerdebutTimer() {
  Timerdebut->stop();
  state_.game_started = true;
  MenuNouveau->trigger();
  // The sound set-up waits until the first game has been painted.
  QTimer::singleShot(0, this, [this] { platform_.sound.prepare(); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client && event->type() == QEvent::Paint) {
    FormPaint();
    if (!first_frame_painted_) {
      first_frame_painted_ = true;
      // With the window on screen, the board's pictures are decoded in the wait for the
      // first game, which then only copies them.
      QTimer::singleShot(0, this, [this] { StringGridGame->decode_pictures(); });
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A window restored by the window system is not shown anew.
  if (event->spontaneous()) return;
  if (!shown_before_) {
    // The frame may be known by now; if not, it is awaited. The frame that a window
    // manager adds after the window is mapped changes the outer size and is then centred
    // by; without a window manager nothing changes and nothing moves.
    shown_before_ = true;
    awaiting_frame_ = true;
    centre_when_framed();
  } else {
    awaiting_frame_ = false;
  }
  FormShow();
}

void TForm1::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  centre_when_framed();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  centre_when_framed();
}

void TForm1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) {
    centre_when_framed();
    if (isActiveWindow()) FormActivate();
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  // OK is the window's default button: Enter presses it while the panel shows.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && PanelReussi->isVisible()) {
    BitBtnOK->click();
    return;
  }
  // As in other desktop games: F2 starts a new game, F1 opens the help.
  if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F2) {
    MenuNouveau->trigger();
    return;
  }
  if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F1) {
    MenuAide->trigger();
    return;
  }
  // H asks for a hint while the command is on the bar.
  if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_H && single_solution()) {
    MenuIndice->trigger();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

// ---- The game. ----

void TForm1::MenuNouveauClick() {
  clear_hint();
  const std::string trace = new_game(state_, random_, *StringGridGame, level(), single_solution());
  Label1->setText(QString::fromStdString(trace));
  StringGridGame->after_new_game(level());
}

void TForm1::StringGridGameMouseUp(Qt::MouseButton button, int x, int y) {
  MouseButton move_button = MouseButton::left;
  switch (button) {
    case Qt::LeftButton:
      move_button = MouseButton::left;
      break;
    case Qt::RightButton:
      move_button = MouseButton::right;
      break;
    case Qt::MiddleButton:
      move_button = MouseButton::middle;
      break;
    default:
      return;
  }
  int column = 0;
  int row = 0;
  if (!square_at(x, y, column, row)) return;
  StringGridGameSquarePlayed(move_button, column, row);
}

void TForm1::StringGridGameSquarePlayed(MouseButton button, int column, int row) {
  clear_hint();
  StringGridGame->before_move();
  play_square(state_, *StringGridGame, *this, button, column, row);
  StringGridGame->after_move(column, row);
}

// ---- Hint. ----

void TForm1::show_hint_command(bool shown) {
  QMenuBar* bar = menuBar();
  const bool on_bar = bar->actions().contains(MenuIndice);
  if (shown && !on_bar) bar->insertAction(menuNiveau->menuAction(), MenuIndice);
  if (!shown && on_bar) {
    bar->removeAction(MenuIndice);
    clear_hint();
  }
}

// Plays nothing: frames the square with the keyboard cursor and shows why beside it.
void TForm1::MenuIndiceClick() {
  clear_hint();
  // Before the first game the board is empty and the game behind it unseen.
  if (!single_solution() || !state_.game_started || state_.game_over || board_won(state_)) return;
  hint_ = next_hint(state_);
  if (!hint_) return;
  // The reason first, so a screen reader finds it on the square the cursor reaches.
  show_hint_text();
  StringGridGame->point_at(hint_->step.square.column, hint_->step.square.row);
  // And spoken at once, as a move is.
  announce(*StringGridGame, hint_text(*hint_, english()));
}

void TForm1::show_hint_text() {
  const QString text = hint_text(*hint_, english());
  const SquareRef square = hint_->step.square;
  StringGridGame->set_square_note(square.column, square.row, text);
  // Pale blue for water, pale sand for a ship: the answer shows at a glance.
  hint_balloon_->setStyleSheet(
      QStringLiteral("QLabel { background-color: %1; color: black;"
                     " border: 1px solid black; padding: 3px; }")
          .arg(hint_->step.value == kMarkShip ? kHintShip.name() : kHintWater.name()));
  hint_balloon_->setText(text);
  hint_balloon_->adjustSize();
  // Below the square, or above it near the bottom; over the board or its bottom margin.
  const QRect frame = BoardGrid::cursor_frame({square.column, square.row})
                          .translated(StringGridGame->pos() + BoardGrid::drawing_origin());
  const QSize size = hint_balloon_->size();
  int y = frame.bottom() + 3;
  if (y + size.height() > client->height() - 2) y = frame.top() - 3 - size.height();
  // Within the board's width, so the ship panel and the credits stay in sight.
  const QRect board = StringGridGame->geometry();
  const int x = std::clamp(frame.left(), board.left(), board.right() + 1 - size.width());
  hint_balloon_->move(x, y);
  hint_balloon_->raise();
  hint_balloon_->show();
}

void TForm1::clear_hint() {
  if (!hint_) return;
  hint_.reset();
  hint_balloon_->hide();
  StringGridGame->set_square_note(0, 0, {});
}

void TForm1::play_sound(const std::string& file_name) {
  platform_.sound.play_async(QString::fromStdString(file_name));
}

void TForm1::show_win_panel() {
  PanelReussi->raise();
  PanelReussi->show();
}

void TForm1::BitBtnOKClick() {
  PanelReussi->hide();
  redraw_board(state_, *StringGridGame);
}

// ---- Level. ----

void TForm1::MenuFacileClick() {
  change_level(MenuFacile, 1);
}
void TForm1::MenuDifficileClick() {
  change_level(MenuDifficile, 2);
}
void TForm1::MenuExpertClick() {
  change_level(MenuExpert, 3);
}

void TForm1::change_level(QAction* item, int level) {
  // The item was checked already when the trigger did not just check it: nothing to do.
  const bool newly_checked = level_item_just_checked_ == item;
  level_item_just_checked_ = nullptr;
  if (!newly_checked) return;
  item->setChecked(true);
  set_level_panel(level);
  MenuNouveau->trigger();
}

// The item checks or unchecks itself before this runs; the game in progress is dropped
// for one built the new way, as a change of level does.
void TForm1::MenuSolutionUniqueClick() {
  MenuNouveau->trigger();
}

void TForm1::set_level_panel(int level) {
  const LevelPanel& panel = kLevelPanels[level - 1];
  GroupBoxPA->setTitle(panel.carrier.in(english()));
  ImagePAH1->setVisible(panel.carrier_picture);
  GroupBoxDE->setTitle(panel.destroyers.in(english()));
  ImageDEH1->show();
  ImageDEH2->setVisible(panel.second_destroyer_picture);
  name_ship_panel();
}

// ---- Language. ----

void TForm1::MenuFrancaisClick() {
  switch_language(false);
}
void TForm1::MenuEnglishClick() {
  switch_language(true);
}

void TForm1::switch_language(bool to_english) {
  (to_english ? MenuEnglish : MenuFrancais)->setChecked(true);
  help_file_ = kHelpFile.in(to_english);
  MenuNouveau->setText(kNouveau.in(to_english));
  MenuIndice->setText(kIndice.in(to_english));
  menuNiveau->setTitle(kNiveau.in(to_english));
  MenuFacile->setText(kFacile.in(to_english));
  MenuDifficile->setText(kDifficile.in(to_english));
  MenuExpert->setText(kExpert.in(to_english));
  MenuSolutionUnique->setText(kSolutionUnique.in(to_english));
  MenuLangue->setTitle(kLangue.in(to_english));
  Label3->setText(kLabel3.in(to_english));
  GroupBoxArsenal->setTitle(kArsenal.in(to_english));
  GroupBoxFR->setTitle(kFrigates.in(to_english));
  GroupBoxSM->setTitle(kSubmarines.in(to_english));
  const LevelPanel& panel = kLevelPanels[level() - 1];
  GroupBoxPA->setTitle(panel.carrier.in(to_english));
  GroupBoxDE->setTitle(panel.destroyers.in(to_english));
  setWindowTitle(QString::fromLatin1(kTitle) + version_text);
  name_for_screen_readers(*PanelReussi, *BitBtnOK, *menuBar(), to_english);
  name_ship_panel();
  StringGridGame->after_language_switch();
  if (hint_) show_hint_text();
}

// ---- Info and help. ----

void TForm1::MenuInfoClick() {
  QWidget* info = info_window();
  if (info == nullptr) return;
  if (info->isVisible()) {
    info->raise();
    info->activateWindow();
  } else {
    info->show();
  }
}

void TForm1::MenuAideClick() {
  platform_.help.show_contents(this, help_file_, english());
}

// ---- Settings file. ----

void TForm1::read_settings() {
  const SettingsReadResult read = read_settings_file(location_.settings_file());
  MemoFileInit->clear();
  if (read.error) {
    platform_.errors.show_error(this, QString::fromLatin1(kApplicationTitle),
                                QString::fromStdString(*read.error));
    return;
  }
  for (const std::string& line : split_settings_lines(read.bytes)) {
    MemoFileInit->appendPlainText(QString::fromLatin1(line));
  }
  for (const SettingAction action : read.actions) {
    switch (action) {
      case SettingAction::english:
        MenuEnglish->trigger();
        break;
      case SettingAction::french:
        MenuFrancais->trigger();
        break;
      case SettingAction::level1:
        MenuFacile->trigger();
        break;
      case SettingAction::level2:
        MenuDifficile->trigger();
        break;
      case SettingAction::level3:
        MenuExpert->trigger();
        break;
      // Only the check: the start-up timer's New builds the first game in the mode.
      case SettingAction::single_solution_on:
        MenuSolutionUnique->setChecked(true);
        break;
      case SettingAction::single_solution_off:
        MenuSolutionUnique->setChecked(false);
        break;
    }
  }
}

void TForm1::save_configuration() {
  const bool in_english = english();
  const int current_level = level();
  const bool unique = single_solution();
  MemoFileInit->clear();
  for (const std::string& line : settings_lines(in_english, current_level, unique)) {
    MemoFileInit->appendPlainText(QString::fromStdString(line));
  }
  const SaveResult saved = save_settings(location_.folder, in_english, current_level, unique);
  if (saved.outcome == SaveOutcome::temp_not_written) {
    // The message, then what failed: the path and the system's reason (a folder at the
    // temporary file's name, a full disk ...). The path is raw bytes, decoded as file
    // names are.
    platform_.errors.show_error(this, QString::fromLatin1(kSettingsErrorTitle),
                                QString::fromLatin1(kSettingsError) + QStringLiteral("\n\n") +
                                    QFile::decodeName(QByteArray::fromStdString(saved.detail)));
  }
}

}  // namespace korvelix
