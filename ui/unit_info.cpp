// The about window, laid out as its design gives it: places in pixels relative to the
// parent's client area, fonts by character height.
#include "unit_info.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "author_url.h"
#include "bevel_panel.h"
#include "label_url.h"
#include "picture_loading.h"

namespace korvelix {
namespace {

// The window's texts, French and English side by side.
struct InfoTexts {
  const char* short_title;
};
constexpr InfoTexts kFrench{" KORVELIX "};
constexpr InfoTexts kEnglish{" KORVELIX "};
constexpr char kLogo[] = "QORNA";
constexpr char kAuthor[] = "Pellacor";
constexpr char kDesignTitle[] = "KORVELIX";
constexpr char kOk[] = "OK";

const QColor kSkyBlue(166, 202, 240);
const QColor kLogoGrey(128, 128, 128);

QFont arial_bold(int pixels) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(pixels);
  font.setBold(true);
  return font;
}

QLabel* centred_label(const QString& caption) {
  auto* label = new QLabel(caption);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setFont(arial_bold(15));
  return label;
}

}  // namespace

QPoint info_window_position(const QRect& main_frame, const QSize& own_outer_size) {
  // Integer division drops the half, as the design's placement does.
  const int left = main_frame.left() + (main_frame.width() - own_outer_size.width()) / 2;
  const int top = main_frame.top() + (main_frame.height() - own_outer_size.height()) / 2;
  return {std::max(left, 0), std::max(top, 0)};
}

TFormInfo::TFormInfo(QWidget* main_window, UrlOpener& opener, std::function<bool()> english_checked,
                     const QString& version_text)
    : QDialog(main_window, Qt::Dialog | Qt::FramelessWindowHint),
      main_window_(main_window),
      english_checked_(std::move(english_checked)),
      version_text_(version_text) {
  setObjectName(QStringLiteral("FormInfo"));
  setWindowTitle(QString::fromLatin1(kDesignTitle));
  setFixedSize(290, 282);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Button));
  setPalette(colours);
  setAutoFillBackground(true);

  Panel2 = new BevelPanel(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setGeometry(8, 8, 273, 257);
  Panel2->set_bevels(BevelPanel::Bevel::space, BevelPanel::Bevel::raised, 2);
  Panel2->set_single_border(true);
  Panel2->set_color(kSkyBlue);

  Panel1 = new BevelPanel;
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel2->place(Panel1, 8, 8, 257, 65);
  Panel1->set_bevels(BevelPanel::Bevel::raised, BevelPanel::Bevel::none, 2);
  Panel1->set_color(palette().color(QPalette::Button));
  QFont logo_font;
  logo_font.setFamilies(
      {QStringLiteral("Arial Black"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  logo_font.setPixelSize(53);
  logo_font.setWeight(QFont::Black);
  logo_font.setItalic(true);
  Panel1->setFont(logo_font);
  QPalette logo_colours = Panel1->palette();
  logo_colours.setColor(QPalette::WindowText, kLogoGrey);
  Panel1->setPalette(logo_colours);
  Panel1->set_caption(QString::fromLatin1(kLogo));

  Image1 = new QLabel;
  Image1->setObjectName(QStringLiteral("Image1"));
  Panel2->place(Image1, 16, 80, 41, 41);
  Image1->setPixmap(QPixmap(picture_path(QStringLiteral("ImageEtrave"))));

  Label1 = centred_label(QString::fromLatin1(kDesignTitle));
  Label1->setObjectName(QStringLiteral("Label1"));
  Panel2->place(Label1, 72, 96, 193, 17);

  Label2 = centred_label(QString::fromLatin1(kAuthor));
  Label2->setObjectName(QStringLiteral("Label2"));
  Panel2->place(Label2, 80, 128, 137, 17);

  const auto link = [&](const char* name, int left, int top, int width, int height) {
    auto* label = new TLabelUrl(opener);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = arial_bold(15);
    font.setUnderline(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Panel2->place(label, left, top, width, height);
    label->setUrl(QString::fromUtf8(kAuthorUrl));
    label->widen_to_caption();
    return label;
  };
  LabelUrl1 = link("LabelUrl1", 82, 151, 134, 18);
  LabelUrl2 = link("LabelUrl2", 82, 175, 131, 18);
  // Widened about their centres, the two boxes (1.5 pixels apart) would show the same
  // address one above the other visibly out of line; the second takes the first's columns.
  if (LabelUrl1->width() > 134 && LabelUrl2->width() > 131) {
    LabelUrl2->setGeometry(LabelUrl1->x(), LabelUrl2->y(), LabelUrl1->width(), LabelUrl2->height());
  }

  BitBtn1 = new QPushButton(QString::fromLatin1(kOk));
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  Panel2->place(BitBtn1, 104, 208, 75, 25);
  QIcon tick(transparent_pixmap(picture_path(QStringLiteral("Tick")), kTickSeeThrough));
  tick.addPixmap(transparent_pixmap(picture_path(QStringLiteral("TickDisabled")), kTickSeeThrough),
                 QIcon::Disabled);
  BitBtn1->setIcon(tick);
  BitBtn1->setIconSize(QSize(18, 18));
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(BitBtn1); });
}

bool TFormInfo::english_checked() const {
  return english_checked_ && english_checked_();
}

void TFormInfo::FormShow(QObject* /*sender*/) {
  const InfoTexts& texts = english_checked() ? kEnglish : kFrench;
  Label1->setText(QString::fromLatin1(texts.short_title) + version_text_);
}

void TFormInfo::BitBtn1Click(QObject* /*sender*/) {
  hide();
}

void TFormInfo::setVisible(bool visible) {
  // Placed before the window appears, so it never shows anywhere else first; once placed,
  // Qt leaves a moved window where it is at later shows.
  if (visible && !placed_ && main_window_ != nullptr) {
    move(info_window_position(main_window_->frameGeometry(), frameGeometry().size()));
    placed_ = true;
  }
  QDialog::setVisible(visible);
}

void TFormInfo::showEvent(QShowEvent* event) {
  FormShow(this);
  QDialog::showEvent(event);
}

void TFormInfo::keyPressEvent(QKeyEvent* event) {
  // Escape hides the window as OK does (the dialog's own Escape would reject it, which is
  // the same hide with another result); Enter presses OK.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    BitBtn1Click(this);
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace korvelix
