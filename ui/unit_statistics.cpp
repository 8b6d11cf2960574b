// The statistics window: a read-only table of the figures and its two buttons.
#include "unit_statistics.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "play_record_texts.h"

namespace korvelix {

TFormStatistics::TFormStatistics(QWidget* main_window, std::function<void()> reset)
    : QDialog(main_window), reset_(std::move(reset)) {
  setObjectName(QStringLiteral("FormStatistics"));
  GridStatistics = new QTableWidget(
      static_cast<int>(std::size(kStatisticsRows) + std::size(kDailyRows)), kLevels, this);
  GridStatistics->setObjectName(QStringLiteral("GridStatistics"));
  GridStatistics->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridStatistics->setSelectionMode(QAbstractItemView::NoSelection);
  GridStatistics->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  GridStatistics->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  for (int row = 0; row < GridStatistics->rowCount(); ++row) {
    for (int column = 0; column < kLevels; ++column) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      GridStatistics->setItem(row, column, item);
    }
  }
  BitBtnReset = new QPushButton(this);
  BitBtnReset->setObjectName(QStringLiteral("BitBtnReset"));
  BitBtnReset->setAutoDefault(false);
  BitBtnClose = new QPushButton(this);
  BitBtnClose->setObjectName(QStringLiteral("BitBtnClose"));
  BitBtnClose->setDefault(true);
  connect(BitBtnReset, &QPushButton::clicked, this, &TFormStatistics::BitBtnResetClick);
  connect(BitBtnClose, &QPushButton::clicked, this, &QDialog::hide);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtnReset);
  buttons->addStretch();
  buttons->addWidget(BitBtnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GridStatistics);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  today_ = [] {
    const QDate date = QDate::currentDate();
    return CalendarDate{date.year(), date.month(), date.day()};
  };
  // The figures go only on a deliberate Yes: No is the default, so Enter keeps them as
  // Escape does.
  ask_ = [this](const QString& question) {
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  };
}

void TFormStatistics::show_statistics(const PlayStatistics& statistics, bool english) {
  english_ = english;
  setWindowTitle(text_in(kStatisticsTitle, english));
  BitBtnReset->setText(text_in(kResetButton, english));
  BitBtnClose->setText(text_in(kCloseButton, english));
  QStringList levels;
  for (const Bilingual& level : kStatisticsLevels) levels << text_in(level, english);
  GridStatistics->setHorizontalHeaderLabels(levels);
  QStringList rows;
  for (const Bilingual& row : kStatisticsRows) rows << text_in(row, english);
  for (const Bilingual& row : kDailyRows) rows << text_in(row, english);
  GridStatistics->setVerticalHeaderLabels(rows);
  const int daily_row = static_cast<int>(std::size(kStatisticsRows));
  const CalendarDate today = today_();
  for (int row = 0; row < GridStatistics->rowCount(); ++row) {
    for (int level = 1; level <= kLevels; ++level) {
      GridStatistics->item(row, level - 1)
          ->setText(row < daily_row
                        ? statistics_figure(statistics.at(level), row, english)
                        : daily_figure(statistics.at(level).daily, row - daily_row, today));
    }
  }
  // The table shows whole: no scrolling for ten rows and three columns.
  GridStatistics->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  GridStatistics->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  GridStatistics->resizeColumnsToContents();
  GridStatistics->resizeRowsToContents();
  fit_table_to_contents();
}

// Sized from what the table's contents ask, as the table lays them out, not from the sizes
// its parts have now: before the window is first shown the headers still have a widget's
// default size and the sections their last contents' widths.
void TFormStatistics::fit_table_to_contents() {
  QTableWidget& grid = *GridStatistics;
  grid.ensurePolished();
  // The table's own measures of its contents (protected in QTableView, public in its base).
  const QAbstractItemView& view = grid;
  const QHeaderView& columns = *grid.horizontalHeader();
  const QHeaderView& rows = *grid.verticalHeader();
  int width = 2 * grid.frameWidth() + (rows.isHidden() ? 0 : rows.sizeHint().width());
  for (int column = 0; column < grid.columnCount(); ++column) {
    width += std::max(view.sizeHintForColumn(column), columns.sectionSizeHint(column));
  }
  int height = 2 * grid.frameWidth() + (columns.isHidden() ? 0 : columns.sizeHint().height());
  for (int row = 0; row < grid.rowCount(); ++row) {
    height += std::max(view.sizeHintForRow(row), rows.sectionSizeHint(row));
  }
  grid.setFixedSize(width, height);
}

void TFormStatistics::BitBtnResetClick() {
  if (!ask_(text_in(kResetQuestion, english_))) return;
  reset_();
}

}  // namespace korvelix
