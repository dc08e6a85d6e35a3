// SPDX-License-Identifier: MIT
#include "planner/heat_map_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <memory>

#include "planner/chart_export.h"
#include "planner/focus_frame.h"
#include "planner/heat_map_range.h"
#include "planner/heat_map_view.h"
#include "planner/label_words.h"
#include "planner/latest_answer.h"
#include "planner/qt_text.h"

namespace tovek::planner {
namespace {

using questions::Model;

QComboBox* AxisChoice(const char* name, const QString& title, QWidget* parent) {
  auto* choice = new QComboBox(parent);
  choice->setObjectName(QString::fromLatin1(name));
  choice->setAccessibleName(title);
  return choice;
}

// Stopped is no std::exception: it reaches LatestAnswer, which shows
// nothing for it.
HeatMapGrid Computed(Model model, const std::vector<std::string>& entries, std::size_t vertical,
                     std::size_t horizontal, questions::Executor& executor) {
  // An exception becomes a grid without cells, so that Finished still runs and puts the reason in
  // place of the words for a running computation.
  try {
    return ComputeHeatMap(model, entries, vertical, horizontal, executor);
  } catch (const std::exception& e) {  // memory, most likely
    HeatMapGrid grid;
    grid.message = e.what();
    return grid;
  }
}

const QString& ShownWords() {
  static const QString words = QStringLiteral("色は各マスの破産確率の上限、黒い枠は入力した値です。");
  return words;
}

}  // namespace

HeatMapPanel::HeatMapPanel(QThreadPool& pool, QWidget* parent)
    : QWidget(parent), latest_(new LatestAnswer(pool, this)) {
  setObjectName(QStringLiteral("heat_map_panel"));
  setAccessibleName(QStringLiteral("感度"));
  auto* layout = new QVBoxLayout(this);
  auto* choices = new QHBoxLayout;
  vertical_ = AxisChoice("heat_map_vertical", QStringLiteral("縦軸"), this);
  horizontal_ = AxisChoice("heat_map_horizontal", QStringLiteral("横軸"), this);
  for (QComboBox* choice : {vertical_, horizontal_}) {
    // The visible label takes its words from the box's accessible name, so the two cannot differ.
    auto* label = new QLabel(choice->accessibleName(), this);
    label->setBuddy(choice);
    choices->addWidget(label);
    choices->addWidget(choice);
  }
  choices->addStretch(1);
  // It says how the grid stands as well as why a file was not written:
  // a stop of Tab while it says either.
  status_ = NewSaveStatus(this, "heat_map_status", QStringLiteral("感度の表の状態"));
  const QString subject = QStringLiteral("感度の表");
  // The path is written by ExportCsv when the user saves, from the grid the view holds at that
  // time. status_ is passed by reference and so must be made before both buttons.
  export_ = SaveButton(SaveKind::Csv, subject, QStringLiteral("heatmap"),
                       [this](const QString& path) { return ExportCsv(path); }, *status_, this);
  export_->setObjectName(QStringLiteral("heat_map_csv"));
  picture_ = SaveButton(SaveKind::Picture, subject, QStringLiteral("heatmap"),
                        [this](const QString& path) { return SavePicture(path); }, *status_, this);
  picture_->setObjectName(QStringLiteral("heat_map_picture"));
  choices->addWidget(export_);
  choices->addWidget(picture_);
  layout->addLayout(choices);
  layout->addWidget(status_);
  view_ = new HeatMapView(this);
  layout->addWidget(view_, 1);
  readout_ = new QLabel(this);
  readout_->setObjectName(QStringLiteral("heat_map_readout"));
  readout_->setAccessibleDescription(QStringLiteral("選んだマス"));
  readout_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  ShowFocusFrame(*readout_);
  layout->addWidget(readout_);
  connect(view_, &HeatMapView::HoverChanged, readout_, &QLabel::setText);
  // activated comes only from a choice by the user, not from setCurrentIndex. ChooseModel and
  // AxisChosen can therefore set the boxes without starting a second computation.
  connect(vertical_, &QComboBox::activated, this,
          [this] { AxisChosen(vertical_, horizontal_, vertical_axis_, horizontal_axis_); });
  connect(horizontal_, &QComboBox::activated, this,
          [this] { AxisChosen(horizontal_, vertical_, horizontal_axis_, vertical_axis_); });
  // There is no grid to save yet; Finished enables both buttons once the view has one.
  export_->setEnabled(false);
  picture_->setEnabled(false);
}

const HeatMapGrid& HeatMapPanel::Grid() const { return view_->Grid(); }
bool HeatMapPanel::Busy() const { return latest_->Busy(); }
std::uint64_t HeatMapPanel::StoppedCount() const { return latest_->StoppedCount(); }

void HeatMapPanel::SetEntries(Model model, const std::vector<std::string>& entries) {
  // model_ is empty before the first call, which compares unequal to any model, so the boxes are
  // filled before the first Ask. The same model again keeps the axes the user chose.
  if (model != model_) ChooseModel(model);
  entries_ = entries;
  Ask();
}

bool HeatMapPanel::Asks(Model model) { return model != Model::History; }

void HeatMapPanel::ChooseModel(Model model) {
  model_ = model;
  const HeatMapAxes axes = DefaultHeatMapAxes(model);
  vertical_axis_ = axes.vertical;
  horizontal_axis_ = axes.horizontal;
  for (QComboBox* choice : {vertical_, horizontal_}) {
    choice->clear();
    // A history leaves both boxes empty, and they are disabled below. Ask still runs for it, and
    // ComputeHeatMap answers with its refusal.
    if (!Asks(model)) continue;
    // Items are added in the page's order, so a box's index is the entry's index and serves as the
    // axis without translation.
    for (const questions::EntryWords& entry : questions::PageEntries(model)) choice->addItem(FromView(entry.label));
  }
  vertical_->setCurrentIndex(static_cast<int>(vertical_axis_));
  horizontal_->setCurrentIndex(static_cast<int>(horizontal_axis_));
  vertical_->setEnabled(Asks(model));
  horizontal_->setEnabled(Asks(model));
}

// The same entry on both axes is no map: the other axis takes the one
// the chosen had.
void HeatMapPanel::AxisChosen(QComboBox* chosen, QComboBox* other, std::size_t& axis, std::size_t& other_axis) {
  // currentIndex is -1 when nothing is selected; the clamp keeps that from becoming a huge
  // unsigned index.
  const auto now = static_cast<std::size_t>(std::max(0, chosen->currentIndex()));
  // Choosing the entry already on this axis starts no computation.
  if (now == axis) return;
  // With vertical 0 and horizontal 1, choosing 1 for the vertical gives the horizontal 0 and then
  // the vertical 1. The other axis must take the old value before `axis` is overwritten.
  if (now == other_axis) {
    other_axis = axis;
    other->setCurrentIndex(static_cast<int>(other_axis));
  }
  axis = now;
  // Without a model there are no entries to ask about, and Ask dereferences model_.
  if (model_) Ask();
}

void HeatMapPanel::Ask() {
  // The view still holds the previous grid, which no longer matches the entries; it stays disabled
  // until Finished sets a new one.
  view_->setEnabled(false);
  SetWords(*status_, QStringLiteral("計算中…"));
  // The grid travels beside the shown words, from the pool to here.
  auto grid = std::make_shared<HeatMapGrid>();
  // The work takes its model, entries and axes by value and does not touch the panel, because it
  // runs on the pool while the user may go on changing them. Only the second function, which shows
  // the result, uses `this`.
  latest_->Ask(
      [grid, model = *model_, entries = entries_, vertical = vertical_axis_,
       horizontal = horizontal_axis_](questions::Executor& executor) {
        *grid = Computed(model, entries, vertical, horizontal, executor);
        return Shown{!grid->Empty(), grid->message, {}};
      },
      [this, grid](const Shown&) { Finished(std::move(*grid)); });
}

// A grid refused keeps the last one on screen, greyed, and says why.
void HeatMapPanel::Finished(HeatMapGrid grid) {
  // The view is left as Ask disabled it, so the old grid is not taken for the answer to the new
  // entries.
  if (grid.Empty()) {
    SetWords(*status_, QString::fromStdString(grid.message));
  } else {
    view_->SetGrid(std::move(grid));
    view_->setEnabled(true);
    // The readout describes a cell of the grid just replaced.
    readout_->clear();
    SetWords(*status_, ShownWords());
  }
  // Grid() is the view's grid, not the one just received: after a refusal the buttons stay enabled
  // if an earlier grid is still on screen, and they save that one.
  export_->setEnabled(!Grid().Empty());
  picture_->setEnabled(!Grid().Empty());
  // Sent after a refusal as well as after a new grid, once the status and the buttons are up to
  // date.
  emit Answered();
}

std::optional<QString> HeatMapPanel::ExportCsv(const QString& path) const { return WriteWhole(path, HeatMapCsv(Grid())); }

std::optional<QString> HeatMapPanel::SavePicture(const QString& path) const {
  return view_->SavePicture(path, PictureScale(*view_));
}

}  // namespace tovek::planner
