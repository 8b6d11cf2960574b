// The main window as designed: client size, colours, every control's place, caption,
// font and visibility, the menu in order with its radio groups, the start-up timer.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "author_url.h"
#include "bevel_panel.h"
#include "board_grid.h"
#include "label_url.h"
#include "ui_test_support.h"

namespace korvelix {
namespace {

// Checks the main window as it stands after construction, reading its widgets, fonts, colours and
// menu directly. Places are in the coordinates of each widget's parent, and visibility is asked
// relative to that parent, because only the font test calls show(). That test also stops the
// start-up timer, which the last test expects to be idle in a window just built. Menu order is
// compared twice, by captions gathered through texts_of and by the action pointers themselves, so
// both the wording and the link to the form's members are fixed.
QStringList texts_of(const QList<QAction*>& actions) {
  QStringList texts;
  for (const QAction* action : actions) texts << action->text();
  return texts;
}

TEST(MainWindowLayout, ClientAreaSizeColourAndFixedFrame) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  EXPECT_EQ(form.client->size(), QSize(702, 495));
  EXPECT_EQ(form.centralWidget(), form.client);
  EXPECT_EQ(form.client->palette().color(QPalette::Window), QColor(192, 220, 192));
  // Qt fills a plain child widget with its Window colour only when this is on, so the palette
  // check alone would not prove that the colour is seen.
  EXPECT_TRUE(form.client->autoFillBackground());
  // Cannot be resized or maximised.
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  // A fixed size does not remove the button by itself, so the window flags are checked too.
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(form.windowTitle(), "KORVELIX");
  EXPECT_EQ(form.font().pixelSize(), 11);
}

TEST(MainWindowLayout, EveryControlAtItsPlaceWithItsVisibility) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  // Places in Panel1 count from inside its border, while Qt counts from the widget's corner. With
  // an edge of 2, Label3 at 16, 16 has its geometry at 18, 18.
  const QPoint in_panel1 = QPoint(form.Panel1->edge(), form.Panel1->edge());
  struct Case {
    const char* name;
    QWidget* widget;
    QWidget* parent;
    QRect place;
    // Relative to the parent: BitBtnOK is true although PanelReussi, which holds it, is hidden.
    bool visible;
  };
  // ImagePAH1 and ImageDEH2 are hidden because the window starts at level 1, with no carrier and a
  // single destroyer.
  const Case cases[] = {
      {"StringGridGame", form.StringGridGame, form.client, {16, 16, 455, 455}, true},
      {"GroupBoxArsenal", form.GroupBoxArsenal, form.client, {480, 16, 209, 369}, true},
      {"GroupBoxPA", form.GroupBoxPA, form.GroupBoxArsenal, {8, 16, 193, 65}, true},
      {"ImagePAH1", form.ImagePAH1, form.GroupBoxPA, {13, 16, 164, 41}, false},
      {"GroupBoxDE", form.GroupBoxDE, form.GroupBoxArsenal, {8, 88, 185, 113}, true},
      {"ImageDEH1", form.ImageDEH1, form.GroupBoxDE, {14, 16, 123, 41}, true},
      {"ImageDEH2", form.ImageDEH2, form.GroupBoxDE, {14, 64, 123, 41}, false},
      {"GroupBoxFR", form.GroupBoxFR, form.GroupBoxArsenal, {8, 208, 193, 65}, true},
      {"ImageFRH1", form.ImageFRH1, form.GroupBoxFR, {7, 16, 82, 41}, true},
      {"ImageFRH2", form.ImageFRH2, form.GroupBoxFR, {103, 16, 82, 41}, true},
      {"GroupBoxSM", form.GroupBoxSM, form.GroupBoxArsenal, {8, 280, 193, 73}, true},
      {"ImageSM1", form.ImageSM1, form.GroupBoxSM, {8, 16, 41, 41}, true},
      {"ImageSM2", form.ImageSM2, form.GroupBoxSM, {72, 16, 41, 41}, true},
      {"ImageSM3", form.ImageSM3, form.GroupBoxSM, {136, 16, 41, 41}, true},
      {"PanelReussi", form.PanelReussi, form.client, {184, 200, 177, 57}, false},
      {"BitBtnOK", form.BitBtnOK, form.PanelReussi, {120, 16, 33, 25}, true},
      {"Panel1", form.Panel1, form.client, {480, 392, 209, 79}, true},
      {"Label3", form.Label3, form.Panel1, QRect(in_panel1 + QPoint(16, 16), QSize(169, 18)), true},
      {"MemoFileInit", form.MemoFileInit, form.client, {83, 464, 41, 25}, false},
      {"Label1", form.Label1, form.client, {8, 480, 32, 13}, false},
  };
  // The scoped trace puts the control's name into each failure, which would otherwise show only
  // the shared loop lines.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.widget->parentWidget(), c.parent);
    EXPECT_EQ(c.widget->geometry(), c.place);
    EXPECT_EQ(c.widget->isVisibleTo(c.parent), c.visible);
  }
  // The link label is widened from its place so the whole address shows, as far as the
  // panel allows. How wide depends on the face the system gives for Arial, so the label is
  // checked against its own font: it covers its place, stays in the panel and is as wide as
  // its text, the panel's width at most.
  const QRect url_place(in_panel1 + QPoint(38, 41), QSize(134, 18));
  const QRect url = form.LabelUrl1->geometry();
  EXPECT_EQ(form.LabelUrl1->parentWidget(), form.Panel1);
  EXPECT_TRUE(form.LabelUrl1->isVisibleTo(form.Panel1));
  EXPECT_EQ(url.y(), url_place.y());
  EXPECT_EQ(url.height(), url_place.height());
  EXPECT_TRUE(url.contains(url_place));
  EXPECT_TRUE(form.Panel1->rect().contains(url));
  const int caption_width = form.LabelUrl1->fontMetrics().horizontalAdvance(form.LabelUrl1->text());
  // Panel1 is 209 wide: a caption of 180 pixels needs a label of at least 180, while one of 260
  // needs only 209.
  EXPECT_GE(url.width(), std::min(caption_width, form.Panel1->width()));
  // About the centre of its place: off it only where an edge of the panel stops it.
  const int off_centre = url.center().x() - url_place.center().x();
  // One pixel of difference is allowed because QRect::center() rounds to whole pixels. Further
  // right than that, the label must be resting against the left edge.
  if (off_centre > 1) {
    EXPECT_EQ(url.left(), 0);
  }
  // The place spans 40 to 173, centre 106. A label filling the panel spans 0 to 208, centre 104,
  // which is two to the left, so its right edge must be the panel's last pixel.
  if (off_centre < -1) {
    EXPECT_EQ(url.right(), form.Panel1->width() - 1);
  }
  // Panel1 has a single sunken border, so its children sit inside it.
  EXPECT_EQ(in_panel1, QPoint(2, 2));
  // The congratulation panel lies above the board.
  const QObjectList& order = form.client->children();
  // Sibling widgets stack in the order of children(), later ones on top, and the two places
  // overlap.
  EXPECT_GT(order.indexOf(form.PanelReussi), order.indexOf(form.StringGridGame));
}

TEST(MainWindowLayout, CaptionsFontsAndColoursAsDesigned) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  EXPECT_EQ(form.GroupBoxArsenal->title(), "Navires restant à placer");
  EXPECT_EQ(form.GroupBoxPA->title(), " 0 Porte-avions (4 cases)");
  EXPECT_EQ(form.GroupBoxDE->title(), " 1 Destroyer (3 cases)");
  EXPECT_EQ(form.GroupBoxFR->title(), " 2 Frégates (2 cases)");
  EXPECT_EQ(form.GroupBoxSM->title(), " 3 Sous-marins (1 case)");
  EXPECT_EQ(form.PanelReussi->caption(), "  Bravo !");
  EXPECT_EQ(form.Label3->text(), "Ecrit par Pellacor ");
  EXPECT_EQ(form.LabelUrl1->Url(), QString::fromUtf8(kAuthorUrl));
  EXPECT_EQ(form.LabelUrl1->text(), QString::fromUtf8(kAuthorUrl));
  EXPECT_EQ(form.MemoFileInit->toPlainText(), "MemoFileInit");
  EXPECT_EQ(form.MemoFileInit->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(form.Label1->text(), "Label1");
  // The button carries an icon and no text, so a missing icon would leave it blank.
  EXPECT_TRUE(form.BitBtnOK->text().isEmpty());
  EXPECT_FALSE(form.BitBtnOK->icon().isNull());
  EXPECT_TRUE(form.BitBtnOK->isDefault());

  const QColor panel_blue(185, 209, 234);
  EXPECT_EQ(form.GroupBoxArsenal->palette().color(QPalette::Window), panel_blue);
  EXPECT_EQ(form.PanelReussi->color(), panel_blue);
  // These boxes lie inside GroupBoxArsenal but have the client's green, not the blue of the box
  // around them.
  for (QGroupBox* box : {form.GroupBoxPA, form.GroupBoxDE, form.GroupBoxFR, form.GroupBoxSM}) {
    EXPECT_EQ(box->palette().color(QPalette::Window), QColor(192, 220, 192));
    // Arial bold 11 pixels, from the ship panel.
    EXPECT_TRUE(box->font().bold());
    EXPECT_EQ(box->font().pixelSize(), 11);
  }
  EXPECT_EQ(form.Panel1->color(), QColor(192, 220, 192));

  const QFont label3 = form.Label3->font();
  EXPECT_TRUE(label3.bold() && label3.italic());
  EXPECT_EQ(label3.pixelSize(), 16);
  const QFont url = form.LabelUrl1->font();
  EXPECT_TRUE(url.bold() && url.underline());
  EXPECT_EQ(url.pixelSize(), 15);
  EXPECT_EQ(form.LabelUrl1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(form.LabelUrl1->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_TRUE(form.PanelReussi->font().bold());
  EXPECT_EQ(form.PanelReussi->font().pixelSize(), 21);
}

// The start-up loads the first frame's fonts before the first widget, so that loading them
// overlaps the wait for the session bus. A text of the first frame in a font missing from
// that list would only be loaded later, on the window's own time.
TEST(MainWindowLayout, EveryTextOfTheFirstFrameIsInAFontLoadedBeforeTheWindow) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  form.show();
  // Stopped straight after show() so that the start-up step does not run while the fonts are being
  // compared.
  form.Timerdebut->stop();
  // Compares what was asked for, not the face the system found. QFont's own == would also take in
  // attributes such as stretch and letter spacing.
  const auto same = [](const QFont& a, const QFont& b) {
    return a.families() == b.families() && a.pixelSize() == b.pixelSize() &&
           a.bold() == b.bold() && a.italic() == b.italic() && a.underline() == b.underline() &&
           a.styleHint() == b.styleHint();
  };
  const QList<QFont> loaded = TForm1::first_frame_fonts();
  // The menu bar is neither a QLabel nor a QGroupBox, so the filter below would miss it.
  QList<QWidget*> texts = {form.menuBar(), form.StringGridGame};
  for (QWidget* widget : form.findChildren<QWidget*>()) {
    const bool shows_text = (qobject_cast<QLabel*>(widget) != nullptr &&
                             !qobject_cast<QLabel*>(widget)->text().isEmpty()) ||
                            qobject_cast<QGroupBox*>(widget) != nullptr;
    // isVisible() needs the window shown. It leaves out Label1, which has a text but is hidden in
    // the first frame.
    if (shows_text && widget->isVisible()) texts << widget;
  }
  // Two entries from the start, five boxes and two labels make nine. Without this bound, a filter
  // that found nothing more would let the loop pass almost unchecked.
  EXPECT_GE(texts.size(), 9);  // the menu bar, the board, five boxes, two labels
  for (const QWidget* widget : texts) {
    const QFont font = widget->font();
    EXPECT_TRUE(std::any_of(loaded.begin(), loaded.end(),
                            [&](const QFont& other) { return same(font, other); }))
        << widget->metaObject()->className() << " " << widget->objectName().toStdString()
        << " in " << font.toString().toStdString();
  }
}

TEST(MainWindowLayout, MenuInOrderWithRadioGroupsAndNoShortcuts) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  // A submenu appears in the bar as its menuAction(), whose text is the menu's title, so plain
  // items and submenus compare alike.
  EXPECT_EQ(texts_of(form.menuBar()->actions()),
            QStringList({"Nouveau", "Niveau", "Langue", "Info", "?"}));
  EXPECT_EQ(form.menuBar()->actions()[0], form.MenuNouveau);
  EXPECT_EQ(form.menuBar()->actions()[1], form.menuNiveau->menuAction());
  EXPECT_EQ(form.menuBar()->actions()[2], form.MenuLangue->menuAction());
  EXPECT_EQ(form.menuBar()->actions()[3], form.MenuInfo);
  EXPECT_EQ(form.menuBar()->actions()[4], form.MenuAide);
  // The levels, then after a separator the single solution mode.
  ASSERT_EQ(form.menuNiveau->actions().size(), 5);
  // The empty fourth text is the separator.
  EXPECT_EQ(texts_of(form.menuNiveau->actions()),
            QStringList({"1 : Facile", "2 : Difficile", "3 : Pour Experts", "", "Solution unique"}));
  EXPECT_EQ(form.menuNiveau->actions().mid(0, 3),
            QList<QAction*>({form.MenuFacile, form.MenuDifficile, form.MenuExpert}));
  // value() gives a null pointer beyond the end of the list. The ASSERT on the size above ends the
  // test before such a pointer could be used.
  EXPECT_TRUE(form.menuNiveau->actions().value(3)->isSeparator());
  EXPECT_EQ(form.menuNiveau->actions().value(4), form.MenuSolutionUnique);
  EXPECT_EQ(texts_of(form.MenuLangue->actions()), QStringList({"English", "Français"}));
  EXPECT_EQ(form.MenuLangue->actions(), QList<QAction*>({form.MenuEnglish, form.MenuFrancais}));

  EXPECT_TRUE(form.MenuFacile->isChecked());
  EXPECT_FALSE(form.MenuDifficile->isChecked());
  EXPECT_FALSE(form.MenuExpert->isChecked());
  EXPECT_TRUE(form.MenuFrancais->isChecked());
  EXPECT_FALSE(form.MenuEnglish->isChecked());
  for (QAction* item : {form.MenuFacile, form.MenuDifficile, form.MenuExpert, form.MenuEnglish,
                        form.MenuFrancais}) {
    // ASSERT, because the next line dereferences the group.
    ASSERT_NE(item->actionGroup(), nullptr);
    EXPECT_TRUE(item->actionGroup()->isExclusive());
  }
  EXPECT_EQ(form.MenuFacile->actionGroup(), form.MenuExpert->actionGroup());
  // Separate groups let one level and one language stay checked together. In a shared exclusive
  // group, choosing a language would uncheck the level.
  EXPECT_NE(form.MenuFacile->actionGroup(), form.MenuEnglish->actionGroup());

  // Submenu items are added by hand, because the bar's own list holds only the top-level actions.
  QList<QAction*> every = form.menuBar()->actions();
  every += form.menuNiveau->actions();
  every += form.MenuLangue->actions();
  for (const QAction* item : every) {
    SCOPED_TRACE(item->text().toStdString());
    EXPECT_TRUE(item->shortcut().isEmpty());
    // In a Qt action text an ampersand turns the next letter into an Alt key mnemonic, a second
    // way to get a keyboard access besides shortcut().
    EXPECT_FALSE(item->text().contains('&'));
  }
}

// Building the window starts neither the timer nor a game. Being a one-shot, the timer fires once
// for each start.
TEST(MainWindowLayout, StartUpTimerIsAOneShotOf200MillisecondsNotYetArmed) {
  test::WindowUnderTest window;
  EXPECT_EQ(window->Timerdebut->interval(), 200);
  EXPECT_TRUE(window->Timerdebut->isSingleShot());
  EXPECT_FALSE(window->Timerdebut->isActive());
  EXPECT_FALSE(window->board_state().game_started);
}

}  // namespace
}  // namespace korvelix
