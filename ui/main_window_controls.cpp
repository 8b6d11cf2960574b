// The main window's controls and menu: made at their places with the captions of the window
// as designed, and named for screen readers.
#include <QAction>
#include <QActionGroup>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "author_url.h"
#include "bevel_panel.h"
#include "board_accessible.h"
#include "board_grid.h"
#include "hint_balloon.h"
#include "keys_back_to_board.h"
#include "label_url.h"
#include "main_window_look.h"
#include "main_window_texts.h"
#include "menu_access_keys.h"
#include "picture_loading.h"
#include "play_record_texts.h"
#include "qt_texts.h"
#include "unit_main.h"

namespace korvelix {

TForm1::TForm1(Platform& platform, SettingsLocation location, RandomSource& random, QWidget* parent)
    : QMainWindow(parent),
      platform_(platform),
      location_(std::move(location)),
      random_(random),
      help_file_(text_in(kHelpFile, false)) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QString::fromLatin1(kDesignTitle));
  // What a screen reader says of the window as it becomes active (at start-up, back from
  // the help): its name, not the title's version ("1 point 5 point 0"), which Info gives.
  setAccessibleName(QString::fromLatin1(kApplicationTitle));
  setFont(form_font());
  build_controls();
  build_menu();
  build_play_record();
  follow_window_language_in_qt_texts(english());
  // Whatever closes the about window, the help or the statistics, the board has the keys.
  new KeysBackToBoard(*this, *StringGridGame);
  // The client area has a fixed size; the window is that plus the menu bar, and cannot be
  // resized.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  layout()->activate();
  FormCreate();
}

TForm1::~TForm1() = default;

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
  connect(StringGridGame, &BoardGrid::cursor_moved, this, &TForm1::StringGridGameCursorMoved);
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
  // Tab goes from the board through the panel's boxes, so a screen reader says their
  // captions, and back to the board; a click leaves the focus where it is.
  for (QGroupBox* box : {GroupBoxArsenal, GroupBoxPA, GroupBoxDE, GroupBoxFR, GroupBoxSM}) {
    box->setFocusPolicy(Qt::TabFocus);
  }

  // The hint's balloon: by the square it names, clear of what the hint marks.
  hint_balloon_ = new HintBalloon(client);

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
  // The hint reaches screen readers as an announcement.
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
  // Enter or a click presses it; it never takes the keys from the board, so Tab never
  // reaches it, shown or hidden.
  BitBtnOK->setFocusPolicy(Qt::NoFocus);
  connect(BitBtnOK, &QPushButton::clicked, this, &TForm1::BitBtnOKClick);
  PanelReussi->hide();

  Timerdebut = new QTimer(this);
  Timerdebut->setInterval(200);
  Timerdebut->setSingleShot(true);
  connect(Timerdebut, &QTimer::timeout, this, &TForm1::TimerdebutTimer);
}

void TForm1::build_menu() {
  QMenuBar* bar = menuBar();
  // Captions hold no '&': their access letters are kept and drawn by MenuAccessKeys.
  MenuNouveau = bar->addAction(QStringLiteral("Nouveau"));
  connect(MenuNouveau, &QAction::triggered, this, &TForm1::MenuNouveauClick);
  // Not on the bar until the single solution mode is checked.
  MenuIndice = new QAction(text_in(kIndice, false), this);
  connect(MenuIndice, &QAction::triggered, this, &TForm1::MenuIndiceClick);
  MenuStatistiques = new QAction(text_in(kStatistiques, false), this);
  connect(MenuStatistiques, &QAction::triggered, this, &TForm1::MenuStatistiquesClick);
  build_puzzle_menu();
  build_comfort_commands();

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
  MenuSolutionUnique = menuNiveau->addAction(text_in(kSolutionUnique, false));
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
  // F10, and Alt with each caption's access letter, shown underlined while Alt is held.
  // A screen reader hears the bar's names through the board's announcements.
  auto* access_keys = new MenuAccessKeys(*bar);
  access_keys->speak_with([this](const QString& text) { announce(*StringGridGame, text); },
                          [this] { return english(); });
}

void TForm1::name_ship_panel() {
  // Left to Qt, every box and picture would take the caption of the box around it. The
  // caption as it is said: " 1 Destroyer (3 squares)" is "1 Destroyer, 3 squares".
  for (QGroupBox* box : {GroupBoxArsenal, GroupBoxPA, GroupBoxDE, GroupBoxFR, GroupBoxSM}) {
    QString name = box->title().trimmed();
    name.replace(QStringLiteral(" ("), QStringLiteral(", ")).remove(QLatin1Char(')'));
    box->setAccessibleName(name);
  }
  const bool in_english = english();
  ImagePAH1->setAccessibleName(text_in(kCarrierPicture, in_english));
  for (QLabel* picture : {ImageDEH1, ImageDEH2}) {
    picture->setAccessibleName(text_in(kDestroyerPicture, in_english));
  }
  for (QLabel* picture : {ImageFRH1, ImageFRH2}) {
    picture->setAccessibleName(text_in(kFrigatePicture, in_english));
  }
  for (QLabel* picture : {ImageSM1, ImageSM2, ImageSM3}) {
    picture->setAccessibleName(text_in(kSubmarinePicture, in_english));
  }
}

}  // namespace korvelix
