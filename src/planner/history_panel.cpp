// SPDX-License-Identifier: MIT
#include "planner/history_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "planner/answer_copy.h"
#include "planner/answer_label.h"
#include "planner/chart_export.h"
#include "planner/entry_form.h"
#include "planner/fan_chart_view.h"
#include "planner/label_words.h"
#include "planner/latest_answer.h"
#include "planner/progress_row.h"
#include "planner/qt_text.h"
#include "planner/refusal_colour.h"
#include "plot/fan_chart.h"
#include "questions/entry_words.h"
#include "render/render.h"

namespace tovek::planner {
namespace {

namespace words = questions::entry_words;

// The 取引の記録 form's entries: its file, then its capital.
constexpr std::size_t kFile = 0;
constexpr std::size_t kCapital = 1;

QComboBox* Chooser(QWidget* parent, const char* name, const QString& title) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setAccessibleName(title);
  return box;
}

// A choice of the description's list, after the one that gives no option.
void FillChoices(QComboBox& box, const QString& none, std::string_view option) {
  // The empty data marks the choice that gives no option; Chosen turns it into nullopt.
  box.addItem(none, QString());
  // The option must be one the description has, since what FindOption returns is followed at once.
  for (const std::string_view choice : questions::FindOption(option)->Choices()) {
    box.addItem(FromView(choice), FromView(choice));
  }
}

// Builds one row of box, unit and refusal label, returning the box and handing the label out
// through `refusal`. The label is named after the box: history_horizon gets
// history_horizon_refusal.
QLineEdit* Entry(QWidget* parent, QFormLayout& rows, const questions::EntryWords& entry, const char* name,
                 const QString& text, QLabel*& refusal) {
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setAccessibleName(FromView(entry.label));
  box->setAccessibleDescription(FromView(entry.unit));
  refusal = new QLabel(parent);
  refusal->setObjectName(QString::fromLatin1(name) + QStringLiteral("_refusal"));
  refusal->setAccessibleDescription(FromView(entry.label) + QStringLiteral("の注意"));
  refusal->setBuddy(box);
  refusal->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ShowAsRefusal(*refusal);
  auto* row = new QHBoxLayout;
  row->addWidget(box);
  row->addWidget(new QLabel(FromView(entry.unit), parent));
  row->addWidget(refusal, 1);
  rows.addRow(FromView(entry.label), row);
  return box;
}

std::optional<std::string> Chosen(const QComboBox& box) {
  const QString data = box.currentData().toString();
  if (data.isEmpty()) return std::nullopt;
  return data.toStdString();
}

// The column a trader's export most likely means: its profit and loss.
int LikelyColumn(const std::vector<questions::HistoryColumn>& columns) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (QString::fromStdString(columns[i].name).contains(QStringLiteral("損益"))) return static_cast<int>(i);
  }
  // One less than the first index, so that the caller's + 1 lands on the list's leading item,
  // which chooses no column.
  return -1;
}

// The file a drop names: its first URL, when that is a file here.
std::optional<QString> DroppedFile(const QMimeData& dropped) {
  if (!dropped.hasUrls() || dropped.urls().isEmpty() || !dropped.urls().front().isLocalFile()) return std::nullopt;
  return dropped.urls().front().toLocalFile();
}

void Show(QLabel& label, const Shown& shown) {
  SetWords(label, QString::fromStdString(shown.sentence));
  // GreyAnswers disabled the label; a new answer makes it current again.
  label.setEnabled(true);
}

}  // namespace

HistoryPanel::HistoryPanel(EntryForm& form, PanelContext context, QWidget* parent)
    : QWidget(parent), form_(form), pool_(context.pool), histories_(context.histories) {
  setObjectName(QStringLiteral("history_panel"));
  setAcceptDrops(true);
  // Each edit starts the timer afresh, so a run of keystrokes leads to one Ask, once the pause has
  // passed after the last of them.
  pause_.setSingleShot(true);
  pause_.setInterval(context.pause_ms);
  connect(&pause_, &QTimer::timeout, this, &HistoryPanel::Ask);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildReading());
  layout->addWidget(BuildQuestions());
  progress_ = new ProgressRow([this] { return Computing(); }, this);
  connect(progress_, &ProgressRow::StopPressed, this, &HistoryPanel::Stop);
  layout->addWidget(progress_);
  layout->addWidget(BuildAnswers());
  layout->addStretch(1);
  connect(&form_, &EntryForm::Edited, this, &HistoryPanel::ReadingEdited);
  // Comes last because it uses the choosers, the answers and the progress row built above. With no
  // file named it calls ShowColumns at once, inside this constructor.
  ReadColumns();
}

// The columns' reader and the answers hold the panel: they end before it.
HistoryPanel::~HistoryPanel() {
  // Waits for all that runs on the pool. A result already queued for the panel is then discarded
  // by Qt together with the panel.
  pool_.waitForDone();
}

QWidget* HistoryPanel::BuildReading() {
  auto* box = new QGroupBox(QStringLiteral("記録の読み方"), this);
  auto* rows = new QFormLayout(box);
  auto* file_row = new QHBoxLayout;
  open_ = new QPushButton(QStringLiteral("開く…"), box);
  open_->setObjectName(QStringLiteral("open_history"));
  open_->setAccessibleName(QStringLiteral("取引の記録を開く"));
  file_reason_ = NewAnswerLabel(box, "history_file_reason", QStringLiteral("取引の記録の注意"));
  ShowAsRefusal(*file_reason_);
  file_row->addWidget(open_);
  file_row->addWidget(file_reason_, 1);
  rows->addRow(FromView(words::kHistory.label), file_row);
  connect(open_, &QPushButton::clicked, this, &HistoryPanel::ChooseFile);

  column_ = Chooser(box, "history_column", QStringLiteral("列"));
  unit_ = Chooser(box, "history_unit", QStringLiteral("単位"));
  FillChoices(*unit_, QStringLiteral("記録のとおり"), "unit");
  encoding_ = Chooser(box, "history_encoding", QStringLiteral("文字コード"));
  FillChoices(*encoding_, QStringLiteral("自動"), "encoding");
  rows->addRow(QStringLiteral("列"), column_);
  rows->addRow(QStringLiteral("単位"), unit_);
  rows->addRow(QStringLiteral("文字コード"), encoding_);

  auto* where_row = new QHBoxLayout;
  where_column_ = Chooser(box, "history_where_column", QStringLiteral("絞り込む列"));
  where_value_ = Chooser(box, "history_where_value", QStringLiteral("絞り込む値"));
  where_row->addWidget(where_column_);
  where_row->addWidget(new QLabel(QStringLiteral("＝"), box));
  where_row->addWidget(where_value_, 1);
  rows->addRow(QStringLiteral("絞り込み"), where_row);
  // A broker's total line is skipped by the same tick as a line that is no
  // number, and its words say so; a screen reader reads the same words.
  skip_bad_ = new QCheckBox(QStringLiteral("数でない行と合計行を読み飛ばす"), box);
  skip_bad_->setObjectName(QStringLiteral("history_skip_bad"));
  rows->addRow(QString(), skip_bad_);

  // Filling a list changes its current index as a user's choice does. The flag tells them apart,
  // or refilling the lists would grey the answers and start the pause by itself.
  const auto edited = [this] {
    if (!filling_) ReadingEdited();
  };
  connect(column_, &QComboBox::currentIndexChanged, this, edited);
  connect(unit_, &QComboBox::currentIndexChanged, this, edited);
  connect(where_value_, &QComboBox::currentIndexChanged, this, edited);
  connect(skip_bad_, &QCheckBox::toggled, this, edited);
  connect(where_column_, &QComboBox::currentIndexChanged, this, [this] {
    if (filling_) return;
    // The values are refilled before the edit is announced, so that a listener calling Reading
    // does not pair the new column with a value of the old one.
    FillWhereValues();
    ReadingEdited();
  });
  // Another encoding reads other names from the same bytes.
  connect(encoding_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) ReadColumns();
  });
  return box;
}

QWidget* HistoryPanel::BuildQuestions() {
  auto* box = new QGroupBox(QStringLiteral("問い"), this);
  auto* rows = new QFormLayout(box);
  // The places in refusals_ are horizon 0, drawdown 1, target 2. kReads and the entries in
  // ShowAnswer count in the same order.
  horizon_ = Entry(box, *rows, words::kHorizon, "history_horizon", QStringLiteral("1000"), refusals_[0]);
  drawdown_ = Entry(box, *rows, words::kAmountDrawdown, "history_drawdown", QStringLiteral("50"), refusals_[1]);
  target_ = Entry(box, *rows, words::kTarget, "history_target", QStringLiteral("1"), refusals_[2]);
  for (QLineEdit* entry : {horizon_, drawdown_, target_}) {
    // textEdited comes from the user's typing and not from setText, so a text set by the program
    // asks nothing.
    connect(entry, &QLineEdit::textEdited, this, &HistoryPanel::ReadingEdited);
  }
  return box;
}

QWidget* HistoryPanel::BuildAnswers() {
  auto* box = new QGroupBox(QStringLiteral("取引の記録"), this);
  auto* rows = new QFormLayout(box);
  const auto row = [&](const char* name, const QString& title) {
    QLabel* label = NewAnswerLabel(box, name, title);
    // Named apart from the page's panels' answers of the same title.
    rows->addRow(title, WithCopyButton(*label, CopyButton(*label, QStringLiteral("取引の記録の") + title, box)));
    // One LatestAnswer is added for each row, so the calls below fix which index belongs to which
    // label. They must keep the order of AnswerLabels and of the questions in Ask.
    answers_.push_back(new LatestAnswer(pool_, this));
    return label;
  };
  bracket_ = row("history_bracket", QStringLiteral("破産確率"));
  within_ = row("history_within", QStringLiteral("期間内の破産確率"));
  drawdown_answer_ = row("history_drawdown_answer", QStringLiteral("ドローダウン"));
  doubt_ = row("history_doubt", QStringLiteral("θの区間と必要な取引"));
  fan_ = row("history_fan", QStringLiteral("資金の広がり"));
  fan_chart_ = new FanChartView(box);
  rows->addRow(fan_chart_);
  rows->addRow(BuildFanSaving(*box));
  return box;
}

QHBoxLayout* HistoryPanel::BuildFanSaving(QWidget& box) {
  fan_status_ = NewSaveStatus(&box, "fan_save_status", QStringLiteral("資金の広がりの図の保存"));
  fan_csv_ = SaveButton(SaveKind::Csv, QStringLiteral("資金のパーセンタイルの表"), QStringLiteral("fan"),
                        [this](const QString& path) { return ExportFanCsv(path); }, *fan_status_, &box);
  fan_csv_->setObjectName(QStringLiteral("fan_csv"));
  fan_picture_ = SaveButton(SaveKind::Picture, fan_chart_->accessibleName(), QStringLiteral("fan"),
                            [this](const QString& path) { return SaveFanPicture(path); }, *fan_status_, &box);
  fan_picture_->setObjectName(QStringLiteral("fan_picture"));
  // Needs both buttons to exist, and leaves them disabled until there is a chart to save.
  ShowFanChart(std::nullopt, {});
  auto* row = new QHBoxLayout;
  row->addWidget(fan_status_, 1);
  row->addWidget(fan_csv_);
  row->addWidget(fan_picture_);
  return row;
}

void HistoryPanel::ShowFanChart(std::optional<plot::FanChart> chart, std::string table) {
  // Read before the chart is moved away, as the buttons and the table depend on it afterwards.
  const bool shown = chart.has_value();
  fan_chart_->SetChart(std::move(chart));
  // Without a chart the table is dropped too, so the file and the picture can be saved together or
  // not at all.
  fan_table_ = shown ? std::move(table) : std::string();
  fan_csv_->setEnabled(shown);
  fan_picture_->setEnabled(shown);
}

std::optional<QString> HistoryPanel::ExportFanCsv(const QString& path) const { return WriteCsv(path, fan_table_); }

// The chart in its own 800 × 500 units, as the --plot file has it.
std::optional<QString> HistoryPanel::SaveFanPicture(const QString& path) const {
  const std::optional<plot::FanChart>& chart = fan_chart_->Chart();
  // The reason is returned as a failed write's is, so the caller has one way to report both.
  if (!chart) return QStringLiteral("保存する図がありません");
  return SavePicture(path, QSize(plot::kFanWidth, plot::kFanHeight), PictureScale(*fan_chart_),
                     QString::fromStdString(chart->title),
                     [&chart](QPainter& painter) { plot::PaintFanChart(painter, *chart); });
}

void HistoryPanel::ChooseFile() {
  const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("取引の記録を開く"), QString(),
                                                    QStringLiteral("取引の記録 (*.csv *.tsv *.txt);;すべて (*)"));
  // A cancelled dialog gives an empty path, and the file in use stays.
  if (!path.isEmpty()) OpenFile(path);
}

void HistoryPanel::OpenFile(const QString& path) {
  form_.Box(kFile)->setText(path);
  // Reads the columns at once instead of after the typing pause. It also records the file's name,
  // so the Ask that follows the signal below finds it unchanged and does not start a second
  // reading.
  ReadColumns();
  // The window's own answers follow the file as if it were typed.
  emit form_.Edited();
}

void HistoryPanel::dragEnterEvent(QDragEnterEvent* event) {
  // Without acceptance here Qt delivers no drop, and the cursor shows that the thing dragged is
  // not taken.
  if (DroppedFile(*event->mimeData())) event->acceptProposedAction();
}

void HistoryPanel::dropEvent(QDropEvent* event) {
  const std::optional<QString> path = DroppedFile(*event->mimeData());
  if (!path) return;
  event->acceptProposedAction();
  OpenFile(*path);
}

void HistoryPanel::ReadColumns() {
  // Numbers the readings so that a late one can be told. If file A is reading 1 and B becomes
  // reading 2 before A is done, A's result arrives with 1 against 2 and ShowColumns ignores it.
  const std::uint64_t number = ++columns_asked_;
  const std::string path = form_.Texts().at(kFile);
  columns_file_ = path;
  // Answers under way belong to the former file or encoding. The pause is stopped as well, since
  // ShowColumns asks when the lists are in.
  for (LatestAnswer* answer : answers_) answer->Drop();
  progress_->Ended();
  pause_.stop();
  if (path.empty()) {
    reading_columns_ = false;
    // No file means no columns: the lists are emptied at once without a task, and the Ask within
    // clears the answers.
    ShowColumns(number, std::vector<questions::HistoryColumn>{});
    return;
  }
  reading_columns_ = true;
  const std::string encoding = Chosen(*encoding_).value_or(std::string());
  const questions::HistorySource* histories = &histories_;
  // Runs on a pool thread with its own copies of path and encoding; the source is passed by
  // pointer and must outlive the task. The queued call brings the result back to the panel's
  // thread, where widgets may be touched.
  pool_.start([this, number, path, encoding, histories] {
    auto read = questions::HistoryColumns(*histories, path, encoding, kMostListed);
    QMetaObject::invokeMethod(
        this, [this, number, read = std::move(read)] { ShowColumns(number, read); }, Qt::QueuedConnection);
  });
}

void HistoryPanel::ShowColumns(
    std::uint64_t number, const std::variant<std::vector<questions::HistoryColumn>, questions::ErrorAnswer>& read) {
  if (number != columns_asked_) return;
  // Must be cleared before the Ask below, which returns early while columns are being read.
  reading_columns_ = false;
  // Both choices are remembered by name before the lists are cleared, since the same column may
  // stand elsewhere in the new list.
  const std::optional<std::string> was = Chosen(*column_);
  const std::optional<std::string> was_where = Chosen(*where_column_);
  filling_ = true;
  column_->clear();
  where_column_->clear();
  if (const auto* error = std::get_if<questions::ErrorAnswer>(&read)) {
    columns_.clear();
    file_reason_->setText(QString::fromStdString(render::Sentence(*error)));
  } else {
    columns_ = std::get<std::vector<questions::HistoryColumn>>(read);
    file_reason_->clear();
  }
  // A list, or a table of one column, takes no --column.
  column_->addItem(columns_.empty() ? QStringLiteral("（一列の記録）") : QStringLiteral("（選んでください）"), QString());
  where_column_->addItem(QStringLiteral("（なし）"), QString());
  for (const questions::HistoryColumn& column : columns_) {
    const QString name = QString::fromStdString(column.name);
    column_->addItem(name, name);
    where_column_->addItem(name, name);
  }
  const int kept = was ? column_->findData(QString::fromStdString(*was)) : -1;
  // Item 0 chooses nothing, so columns start at 1. A former choice still present is kept.
  // Otherwise, with 日付 and 損益 as columns, LikelyColumn gives 1 and item 2 is chosen; with no such
  // name it gives -1, hence item 0.
  column_->setCurrentIndex(kept > 0 ? kept : LikelyColumn(columns_) + 1);
  const int kept_where = was_where ? where_column_->findData(QString::fromStdString(*was_where)) : -1;
  // findData gives -1 for a name that is gone, which the maximum turns into item 0, no filter.
  where_column_->setCurrentIndex(std::max(kept_where, 0));
  column_->setEnabled(!columns_.empty());
  where_column_->setEnabled(!columns_.empty());
  FillWhereValues();
  filling_ = false;
  // One Ask for the whole refill, after an error too, in place of one for each list that changed.
  Ask();
  emit ReadingChanged();
}

void HistoryPanel::FillWhereValues() {
  // The former state is put back at the end instead of false: ShowColumns calls this in the middle
  // of its own filling, which must stay guarded.
  const bool filling = filling_;
  filling_ = true;
  where_value_->clear();
  // Item 0 is the choice of no column, so it becomes -1 here and leaves the values empty and the
  // list disabled.
  const int at = where_column_->currentIndex() - 1;
  if (at >= 0 && static_cast<std::size_t>(at) < columns_.size()) {
    for (const std::string& value : columns_[static_cast<std::size_t>(at)].values) {
      where_value_->addItem(QString::fromStdString(value), QString::fromStdString(value));
    }
  }
  where_value_->setEnabled(where_value_->count() > 0);
  filling_ = filling;
}

HistoryReading HistoryPanel::Reading() const {
  const std::vector<std::string> texts = form_.Texts();
  HistoryReading reading{texts.at(kFile), texts.at(kCapital), Chosen(*column_), Chosen(*unit_),
                         Chosen(*encoding_).value_or(std::string()), std::nullopt, skip_bad_->isChecked()};
  const std::optional<std::string> where_column = Chosen(*where_column_);
  const std::optional<std::string> where_value = Chosen(*where_value_);
  // The filter needs both halves: a column with no value chosen filters nothing.
  if (where_column && where_value) reading.where = *where_column + "=" + *where_value;
  return reading;
}

bool HistoryPanel::Settled() const {
  // A running pause or a reading of the columns will still lead to new answers, so the panel is
  // not settled though no answer is being computed.
  if (pause_.isActive() || reading_columns_) return false;
  return !Computing();
}

bool HistoryPanel::Computing() const {
  return std::any_of(answers_.begin(), answers_.end(), [](const LatestAnswer* a) { return a->Busy(); });
}

QWidget& HistoryPanel::Progress() const { return *progress_; }

void HistoryPanel::Stop() {
  // An edit still waiting would otherwise start the answers again soon after the stop.
  pause_.stop();
  for (LatestAnswer* answer : answers_) answer->Drop();
  progress_->Ended();
  GreyAnswers();
}

// The answers in the order they are asked: the bracket, within, the
// drawdown, the doubt, the fan.
std::array<QLabel*, 5> HistoryPanel::AnswerLabels() const { return {bracket_, within_, drawdown_answer_, doubt_, fan_}; }

// An answer not of the inputs as they stand keeps its last value, greyed,
// until the next is shown; the fan's table and picture are of that stale
// answer, so they cannot be saved until it is.
void HistoryPanel::GreyAnswers() {
  for (QLabel* label : AnswerLabels()) label->setEnabled(false);
  fan_csv_->setEnabled(false);
  fan_picture_->setEnabled(false);
}

void HistoryPanel::ReadingEdited() {
  GreyAnswers();
  // What is being computed is for the inputs before the edit. It is dropped now, not when the
  // pause ends, so that it cannot appear as the answer to the new ones.
  for (LatestAnswer* answer : answers_) answer->Drop();
  progress_->Ended();
  pause_.start();
  emit ReadingChanged();
}

// The lists are those of the file named: another file is read first, and
// its lists ask again.
void HistoryPanel::Ask() {
  // A file typed key by key is read once typing pauses, as the answers are.
  if (form_.Texts().at(kFile) != columns_file_) return ReadColumns();
  // ShowColumns asks again when the lists arrive, so nothing is lost by leaving here.
  if (reading_columns_) return;
  // The reading and the three texts are taken here, on the panel's thread, and copied into the
  // tasks, which must not touch widgets.
  const HistoryReading reading = Reading();
  const std::array<QLabel*, 5> labels = AnswerLabels();
  if (reading.path.empty()) {
    // With no file there is nothing to keep as a stale value, so the labels are cleared rather
    // than greyed.
    for (QLabel* label : labels) ClearWords(*label);
    ShowFanChart(std::nullopt, {});
    return;
  }
  GreyAnswers();
  const questions::HistorySource* histories = &histories_;
  const std::string horizon = horizon_->text().toStdString();
  const std::string drawdown = drawdown_->text().toStdString();
  const std::string target = target_->text().toStdString();
  // Words before "history" and words after it, in the order of the first four labels. A drawdown
  // of 50 over 1000 bets becomes drawdown 50 1000 history FILE CAPITAL; the doubt's target is the
  // one word that comes after.
  const std::array<std::pair<std::vector<std::string>, std::vector<std::string>>, 4> asked{{
      {{}, {}},
      {{"within", horizon}, {}},
      {{"drawdown", drawdown, horizon}, {}},
      {{"doubt"}, {target}},
  }};
  for (std::size_t i = 0; i < asked.size(); ++i) {
    QLabel* label = labels[i];
    // Lead and after are copied into the task, as `asked` ends with this method while the task may
    // still run.
    answers_[i]->Ask([reading, histories, lead = asked[i].first,
                      after = asked[i].second](questions::Executor& executor) {
                       return AskHistory(lead, reading, after, *histories, executor);
                     },
                     [this, label, i](const Shown& shown) {
                       ShowAnswer(*label, i, shown);
                       // The answers finish in no fixed order, so whichever leaves none busy ends
                       // the progress row.
                       if (!Computing()) progress_->Ended();
                     });
  }
  // An answer's callback receives a Shown and nothing more. The chart and the table travel in this
  // shared object, which the task fills and the callback reads afterwards.
  auto fan = std::make_shared<FanShown>();
  answers_[4]->Ask(
      [reading, histories, horizon, fan](questions::Executor& executor) {
        *fan = AskFan(horizon, reading, *histories, executor);
        return fan->shown;
      },
      [this, fan](const Shown& shown) {
        // When an entry is refused the old chart stays in view, and its save buttons stay disabled
        // from GreyAnswers.
        if (ShowAnswer(*fan_, 4, shown)) ShowFanChart(std::move(fan->chart), std::move(fan->table));
        if (!Computing()) progress_->Ended();
      });
  // A drawdown over a long horizon takes seconds: it shows its progress,
  // and may be stopped, as a panel's answer may.
  progress_->Started();
}

// The entries each answer reads: the horizon, the drawdown, the target.
constexpr std::array<std::array<bool, 3>, 5> kReads{{
    {false, false, false},
    {true, false, false},
    {true, true, false},
    {false, false, true},
    {true, false, false},
}};

// An entry the page refuses shows the message beside it, and the answer
// keeps its last value, greyed; an answer given accepts what it read.
bool HistoryPanel::ShowAnswer(QLabel& label, std::size_t answer, const Shown& shown) {
  // The same order as refusals_ and the columns of kReads; `e` indexes all three.
  const std::array<const questions::EntryWords*, 3> entries{&words::kHorizon, &words::kAmountDrawdown,
                                                            &words::kTarget};
  for (std::size_t e = 0; e < entries.size(); ++e) {
    if (!kReads[answer][e]) continue;
    // An answer proves the entries it read acceptable, so their messages go. The others keep
    // theirs, as this answer says nothing of them.
    if (shown.answered) refusals_[e]->clear();
    // A refusal is laid to an entry by comparing the sentence with the one the description gives
    // for that entry. On a match the label is left alone, greyed with its last value.
    if (!shown.answered && shown.sentence == entries[e]->kind.refusal) {
      refusals_[e]->setText(QString::fromStdString(shown.sentence));
      return false;
    }
  }
  // Reached by answers and by refusals that belong to none of the entries read; those are shown in
  // the answer's own place.
  Show(label, shown);
  return true;
}

}  // namespace tovek::planner
