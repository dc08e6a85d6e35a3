// SPDX-License-Identifier: MIT
// Saving the planner's charts and copying its answers: the curve's and the
// fan's tables as CSV, compared with tovek-calc's own figures for the same
// question, their pictures as PNG and SVG, a file that cannot be written
// reported with the system's reason in the panel, and each answer's
// sentence on the clipboard by its コピー button or Ctrl+C.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "planner/answer_panel.h"
#include "planner/chart_export.h"
#include "planner/chart_view.h"
#include "planner/curve_panel.h"
#include "planner/entry_form.h"
#include "planner/fan_chart_view.h"
#include "planner/heat_map_panel.h"
#include "planner/heat_map_view.h"
#include "planner/history_files.h"
#include "planner/history_panel.h"
#include "planner/planner_window.h"
#include "planner/table_csv.h"
#include "plot/fan_chart.h"
#include "plot/sweep_chart.h"
#include "ruin/decimal_separator.h"
#include "planner_test_support.h"

// Qt 6.8's QTRY_ macros turn a count of milliseconds into int inside their
// own expansion, which GCC 14 reports at each use: Qt's conversion, not
// this file's, silenced here for the waits of these tests alone.
#pragma GCC diagnostic ignored "-Wconversion"

namespace tovek::planner {
namespace {

using questions::Model;

constexpr int kWaitMs = 60000;

// tovek-calc's standard output for the words, in the C locale's ".".
QString CalcOutput(const QStringList& words) {
  const CalcRun run = RunCalc(words, InLocale(QStringLiteral("C.UTF-8")));
  if (!run.finished) return QStringLiteral("(tovek-calc did not finish)");
  return QString::fromUtf8(run.out);
}

// The records of a CSV file, each a list of its fields unquoted.
std::vector<QStringList> CsvRecords(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QString text = QString::fromUtf8(file.readAll());
  std::vector<QStringList> records;
  QStringList record;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
        field += c;
        ++i;
      } else if (c == QLatin1Char('"')) {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == QLatin1Char('"')) {
      quoted = true;
    } else if (c == QLatin1Char(',')) {
      record << field;
      field.clear();
    } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
      record << field;
      field.clear();
      records.push_back(record);
      record.clear();
      ++i;
    } else {
      field += c;
    }
  }
  if (!record.isEmpty() || !field.isEmpty()) records.push_back(record << field);
  return records;
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the picture shows anything but the white ground.
bool Drawn(const QImage& image) {
  for (int y = 0; y < image.height(); y += 7) {
    for (int x = 0; x < image.width(); x += 7) {
      if (image.pixelColor(x, y) != QColor(Qt::white)) return true;
    }
  }
  return false;
}

CurvePanel& CurveOf(const PlannerWindow& window) {
  auto* panel = window.findChild<CurvePanel*>(QStringLiteral("curve"));
  if (panel == nullptr) qFatal("no curve panel");
  return *panel;
}

// tovek-calc's words for the curve the panel shows, as the panel asks it.
QStringList CurveWords(const PlannerWindow& window, const CurvePanel& curve) {
  return QStringList{QStringLiteral("curve")} << Strings(curve.InputTexts()) << QStringLiteral("fixed-amount")
                                              << Strings(window.TextsOf(Model::FixedAmount))
                                              << QStringLiteral("--points") << QStringLiteral("800");
}

// A 取引の記録 panel on its own, with a history of tovek-calc's tests
// open and answered.
struct HistoryFixture {
  QThreadPool pool;
  HistoryFiles files;
  EntryForm form{Model::History};
  std::unique_ptr<HistoryPanel> panel;

  HistoryFixture() {
    form.SetTexts(std::vector<std::string>{"", "10"});
    panel = std::make_unique<HistoryPanel>(form, PanelContext{pool, files, PlannerWindow::kPauseMs});
    panel->resize(900, 1300);
    panel->OpenFile(QStringLiteral(TOVEK_CLI_DATA "/trades_cp932.csv"));
  }
  ~HistoryFixture() { panel.reset(); }

  bool Settle() {
    return QTest::qWaitFor([this] { return panel->Settled(); }, kWaitMs);
  }

  QStringList FanWords() const {
    const HistoryReading reading = panel->Reading();
    return QStringList{QStringLiteral("fan"), panel->Horizon().text(), QStringLiteral("history"),
                       QString::fromStdString(reading.path), QString::fromStdString(reading.capital)}
           << Strings(OptionWords(reading)) << QStringLiteral("--json");
  }
};

// A member of tovek-calc's JSON as it is written, all its digits.
QString JsonMember(const QString& json, const QString& name) {
  const QRegularExpression member(QStringLiteral("\"%1\":([^,}]*)").arg(QRegularExpression::escape(name)));
  return member.match(json).captured(1);
}

}  // namespace

class ChartExportTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(config_.isValid());
    QVERIFY(files_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    QApplication::setOrganizationName(QStringLiteral("tovek"));
    QApplication::setApplicationName(QStringLiteral("tovek-planner-export-test"));
  }

  void init() { QSettings().clear(); }

  void cleanup() { SetDecimalSeparator('.'); }

  // Fields with a separator, a quote or a line break are quoted; a table's
  // last line break makes no empty record.
  void tablesBecomeCsvRecords_data() {
    QTest::addColumn<QString>("tsv");
    QTest::addColumn<QString>("csv");
    QTest::newRow("plain") << "a\tb\n1\t2\n" << "a,b\r\n1,2\r\n";
    QTest::newRow("no last break") << "a\tb\n1\t2" << "a,b\r\n1,2\r\n";
    QTest::newRow("comma") << "x\t0,5％" << "x,\"0,5％\"\r\n";
    QTest::newRow("quote") << "say \"so\"\t" << "\"say \"\"so\"\"\",\r\n";
    QTest::newRow("empty") << "" << "";
  }
  void tablesBecomeCsvRecords() {
    QFETCH(QString, tsv);
    QFETCH(QString, csv);
    QCOMPARE(QString::fromStdString(TableCsv(tsv.toStdString())), csv);
  }

  // The curve's CSV is tovek-calc curve's table for the same question,
  // row for row; under a region's decimal comma its figures keep "." and
  // only the words follow the region, quoted.
  void curveCsvIsTovekCalcsTable_data() {
    QTest::addColumn<char>("separator");
    QTest::newRow("point") << '.';
    QTest::newRow("comma") << ',';
  }
  void curveCsvIsTovekCalcsTable() {
    QFETCH(char, separator);
    SetDecimalSeparator(separator);
    PlannerWindow window;
    CurvePanel& curve = CurveOf(window);
    QTRY_VERIFY_WITH_TIMEOUT(window.Settled(), kWaitMs);
    QVERIFY(curve.CsvButton().isEnabled());
    const QString path = files_.filePath(QStringLiteral("curve.csv"));
    QCOMPARE(curve.ExportCsv(path), std::nullopt);
    const std::vector<QStringList> records = CsvRecords(path);

    // The table, before the answer after "# ".
    QStringList table;
    for (const QString& line : CalcOutput(CurveWords(window, curve)).split(QLatin1Char('\n'))) {
      if (line.startsWith(QStringLiteral("# "))) break;
      table << line;
    }
    QCOMPARE(records.size(), static_cast<std::size_t>(table.size()));
    QCOMPARE(records.size(), curve.Chart().Chart()->points.size() + 1);
    for (std::size_t i = 0; i < records.size(); ++i) {
      QStringList expected = table[static_cast<qsizetype>(i)].split(QLatin1Char('\t'));
      if (i > 0) expected[3].replace(QLatin1Char('.'), QLatin1Char(separator));
      QCOMPARE(records[i], expected);
    }
    QCOMPARE(records.front(), (QStringList{"bets", "lower", "upper", "text"}));
  }

  // The pictures are the chart tovek-calc --plot draws, in its own units:
  // an SVG titled with the chart's title, a PNG at twice its pixels.
  void curvePictureIsTheChart() {
    PlannerWindow window;
    window.resize(700, 900);
    CurvePanel& curve = CurveOf(window);
    QTRY_VERIFY_WITH_TIMEOUT(window.Settled(), kWaitMs);
    const QString title = QString::fromStdString(curve.Chart().Chart()->title);
    QVERIFY(title.startsWith(QStringLiteral("定額　勝率 60％")));

    const QString png = files_.filePath(QStringLiteral("curve.png"));
    QCOMPARE(curve.SavePicture(png), std::nullopt);
    const QImage image(png);
    QCOMPARE(image.size(), QSize(plot::kChartWidth, plot::kChartHeight) * 2);
    QVERIFY(Drawn(image));

    const QString svg = files_.filePath(QStringLiteral("curve.svg"));
    QCOMPARE(curve.SavePicture(svg), std::nullopt);
    const QByteArray text = Contents(svg);
    QVERIFY(text.contains("<svg"));
    QVERIFY2(text.contains(title.toUtf8()), text.left(600).constData());
    QVERIFY(text.contains("viewBox=\"0 0 800 500\""));
  }

  // The fan's CSV holds a row for each point of its chart, and its last
  // row is the capital's percentiles tovek-calc fan --json gives, digit
  // for digit; its pictures are the chart.
  void fanIsSavedAsTovekCalcGivesIt() {
    HistoryFixture f;
    QVERIFY(f.Settle());
    QVERIFY(f.panel->FanChart().Chart().has_value());
    QVERIFY(f.panel->FanCsvButton().isEnabled());
    const QString path = files_.filePath(QStringLiteral("fan.csv"));
    QCOMPARE(f.panel->ExportFanCsv(path), std::nullopt);
    const std::vector<QStringList> records = CsvRecords(path);
    const plot::FanChart& chart = *f.panel->FanChart().Chart();
    QCOMPARE(records.size(), chart.points.size() + 1);
    const QStringList names{"capital_p5", "capital_p25", "capital_p50", "capital_p75", "capital_p95"};
    QCOMPARE(records.front(), QStringList{"bets"} + names);
    const QString json = CalcOutput(f.FanWords()).trimmed();
    QCOMPARE(records.back().front(), f.panel->Horizon().text());
    for (qsizetype q = 0; q < names.size(); ++q) {
      const QString calc = JsonMember(json, names[q]);
      QVERIFY2(!calc.isEmpty(), qPrintable(json));
      QCOMPARE(records.back()[q + 1], calc);
    }
    // The chart's figures are the table's.
    for (std::size_t i = 0; i < chart.points.size(); ++i) {
      QCOMPARE(records[i + 1][0].toDouble(), chart.points[i].bets);
      QCOMPARE(records[i + 1][3].toDouble(), chart.points[i].capital[2]);
    }

    const QString png = files_.filePath(QStringLiteral("fan.png"));
    QCOMPARE(f.panel->SaveFanPicture(png), std::nullopt);
    const QImage image(png);
    QCOMPARE(image.size(), QSize(plot::kFanWidth, plot::kFanHeight) * 2);
    QVERIFY(Drawn(image));
    const QString svg = files_.filePath(QStringLiteral("fan.svg"));
    QCOMPARE(f.panel->SaveFanPicture(svg), std::nullopt);
    const QByteArray text = Contents(svg);
    QVERIFY(text.contains("<svg"));
    QVERIFY(text.contains(QString::fromStdString(chart.title).toUtf8()));
  }

  // With no fan shown there is nothing to save, and the buttons say so by
  // being off.
  void noFanNoSaving() {
    QThreadPool pool;
    HistoryFiles files;
    EntryForm form{Model::History};
    form.SetTexts(std::vector<std::string>{"", "10"});
    HistoryPanel panel(form, PanelContext{pool, files, PlannerWindow::kPauseMs});
    QTRY_VERIFY_WITH_TIMEOUT(panel.Settled(), kWaitMs);
    QVERIFY(!panel.FanCsvButton().isEnabled());
    QVERIFY(!panel.FanPictureButton().isEnabled());
    QVERIFY(panel.SaveFanPicture(files_.filePath(QStringLiteral("none.png"))).has_value());
    QVERIFY(!QFile::exists(files_.filePath(QStringLiteral("none.png"))));
  }

  // A file that cannot be written says where and the system's reason, in
  // the panel's own line, and leaves no file; a file written later takes
  // the reason back.
  void anUnwritablePathSaysWhy_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("directory");
    QTest::newRow("csv, no such folder") << "none/curve.csv" << false;
    QTest::newRow("png, no such folder") << "none/curve.png" << false;
    QTest::newRow("svg, no such folder") << "none/curve.svg" << false;
    QTest::newRow("csv, a folder") << "folder.csv" << true;
    QTest::newRow("png, a folder") << "folder.png" << true;
  }
  void anUnwritablePathSaysWhy() {
    QFETCH(QString, name);
    QFETCH(bool, directory);
    PlannerWindow window;
    CurvePanel& curve = CurveOf(window);
    QTRY_VERIFY_WITH_TIMEOUT(window.Settled(), kWaitMs);
    const QString path = files_.filePath(name);
    if (directory) QVERIFY(QDir().mkpath(path));
    QSaveFile probe(path);
    QVERIFY(!probe.open(QIODevice::WriteOnly));
    const QString system = probe.errorString();
    QVERIFY(!system.isEmpty());

    const FileWriter write = [&curve](const QString& at) {
      return at.endsWith(QStringLiteral(".csv")) ? curve.ExportCsv(at) : curve.SavePicture(at);
    };
    WriteAndReport(path, write, curve.SaveStatus());
    const QString shown = curve.SaveStatus().text();
    QVERIFY2(shown.contains(path) && shown.contains(system), qPrintable(shown));
    if (!directory) QVERIFY(!QFileInfo::exists(path));

    WriteAndReport(files_.filePath(QStringLiteral("written.") + QFileInfo(name).suffix()), write, curve.SaveStatus());
    QCOMPARE(curve.SaveStatus().text(), QString());
  }

  // A name typed without a suffix takes the chosen filter's, and the file
  // is written as its suffix says; a suffix typed is kept.
  void aNameWithoutSuffixTakesTheFilters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("saved");
    QTest::newRow("png") << "/d/chart" << "PNG (*.png)" << "/d/chart.png";
    QTest::newRow("svg") << "/d/chart" << "SVG (*.svg)" << "/d/chart.svg";
    QTest::newRow("csv") << "/d/curve" << "CSV (*.csv)" << "/d/curve.csv";
    QTest::newRow("a suffix kept") << "/d/chart.svg" << "PNG (*.png)" << "/d/chart.svg";
    QTest::newRow("a dotted folder") << "/d.v2/chart" << "PNG (*.png)" << "/d.v2/chart.png";
    QTest::newRow("no pattern") << "/d/chart" << "すべて (*)" << "/d/chart";
    QTest::newRow("none chosen") << "" << "PNG (*.png)" << "";
  }
  void aNameWithoutSuffixTakesTheFilters() {
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, saved);
    QCOMPARE(WithSuffixOf(typed, filter), saved);
  }

  // The dialog's default suffix is the filter's shown, and follows the
  // filter the user chooses: "chart" under SVG is saved as chart.svg, an
  // SVG.
  void theDialogsSuffixFollowsItsFilter() {
    PlannerWindow window;
    CurvePanel& curve = CurveOf(window);
    QTRY_VERIFY_WITH_TIMEOUT(window.Settled(), kWaitMs);
    QFileDialog csv;
    csv.setOption(QFileDialog::DontUseNativeDialog);
    AskInto(csv, QuestionOf(SaveKind::Csv, QStringLiteral("期間の表"), QStringLiteral("curve")));
    QCOMPARE(csv.defaultSuffix(), QStringLiteral("csv"));

    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    AskInto(dialog, QuestionOf(SaveKind::Picture, QStringLiteral("期間の図"), QStringLiteral("curve")));
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog.defaultSuffix(), QStringLiteral("png"));
    auto* filters = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(filters != nullptr);
    QCOMPARE(filters->currentText(), QStringLiteral("PNG (*.png)"));
    // Chosen as a user chooses it, by the keys of the dialog's list.
    QTest::keyClick(filters, Qt::Key_Down);
    QCOMPARE(dialog.selectedNameFilter(), QStringLiteral("SVG (*.svg)"));
    QCOMPARE(dialog.defaultSuffix(), QStringLiteral("svg"));
    // The name offered follows: curve.png would have been a PNG.
    QCOMPARE(QFileInfo(ChosenPath(dialog)).fileName(), QStringLiteral("curve.svg"));
    QTest::keyClick(filters, Qt::Key_Up);
    QCOMPARE(QFileInfo(ChosenPath(dialog)).fileName(), QStringLiteral("curve.png"));
    QTest::keyClick(filters, Qt::Key_Down);
    dialog.setDirectory(files_.path());
    dialog.selectFile(QStringLiteral("chart"));
    const QString path = ChosenPath(dialog);
    QCOMPARE(path, files_.filePath(QStringLiteral("chart.svg")));
    QCOMPARE(curve.SavePicture(path), std::nullopt);
    QVERIFY(Contents(path).contains("<svg"));
    // A dialog that leaves the suffix off, as a native one may, asked about
    // "chart", not the chart.svg now there: that one is asked about apart.
    dialog.setDefaultSuffix(QString());
    dialog.selectFile(QStringLiteral("chart"));
    QCOMPARE(ChosenPath(dialog), path);
    QVERIFY(ReplacesUnasked(dialog, path));
    dialog.selectFile(QStringLiteral("chart.svg"));
    QVERIFY(!ReplacesUnasked(dialog, ChosenPath(dialog)));
    dialog.selectFile(QStringLiteral("other"));
    QVERIFY(!ReplacesUnasked(dialog, ChosenPath(dialog)));
  }

  // The heat map saves through the same writer: its refusal keeps the
  // reason, and a picture's name must say PNG or SVG.
  void heatMapSavesAlike() {
    QThreadPool pool;
    HeatMapPanel panel(pool);
    // A check that fails returns at once: the grid still computing ends
    // before the panel it answers goes.
    const struct WaitForThePool {
      QThreadPool& pool;
      ~WaitForThePool() { pool.waitForDone(); }
    } wait_for_the_pool{pool};
    panel.resize(700, 600);
    const std::vector<std::string> entries{"60", "10", "10", "200"};
    panel.SetEntries(Model::FixedAmount, entries);
    QTRY_VERIFY_WITH_TIMEOUT(!panel.Busy() && !panel.Grid().Empty(), kWaitMs);
    const QString unwritable = files_.filePath(QStringLiteral("none/heat.csv"));
    QSaveFile probe(unwritable);
    QVERIFY(!probe.open(QIODevice::WriteOnly));
    const std::optional<QString> reason = panel.ExportCsv(unwritable);
    QVERIFY(reason.has_value());
    QVERIFY2(reason->contains(probe.errorString()), qPrintable(*reason));
    QVERIFY(panel.SavePicture(files_.filePath(QStringLiteral("heat.bmp"))).has_value());
    const QString png = files_.filePath(QStringLiteral("heat.png"));
    QCOMPARE(panel.SavePicture(png), std::nullopt);
    QCOMPARE(QImage(png).size(), panel.View().size() * 2);
    const QString svg = files_.filePath(QStringLiteral("heat.svg"));
    QCOMPARE(panel.SavePicture(svg), std::nullopt);
    QCOMPARE(panel.View().accessibleName(), QStringLiteral("感度の表"));
    QVERIFY(Contents(svg).contains(panel.View().accessibleName().toUtf8()));
  }

  // Every save and copy button is a tab stop with a name of its own, and
  // the save buttons read as the heat map's do.
  void buttonsAreNamedAndReachable() {
    PlannerWindow window;
    const QString csv_words = window.findChild<QPushButton*>(QStringLiteral("heat_map_csv"))->text();
    const QString picture_words = window.findChild<QPushButton*>(QStringLiteral("heat_map_picture"))->text();
    QCOMPARE(csv_words, QStringLiteral("CSVに書き出す…"));
    QCOMPARE(picture_words, QStringLiteral("画像を保存…"));
    QStringList names;
    int copies = 0, saves = 0;
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
      const QString object = button->objectName();
      const bool copy = object.endsWith(QStringLiteral("_copy"));
      const bool csv = object.endsWith(QStringLiteral("_csv"));
      const bool picture = object.endsWith(QStringLiteral("_picture"));
      if (!copy && !csv && !picture) continue;
      QVERIFY2(button->focusPolicy() & Qt::TabFocus, qPrintable(object));
      QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(object));
      names << button->accessibleName();
      if (copy) {
        ++copies;
        QCOMPARE(button->text(), QStringLiteral("コピー"));
      } else {
        ++saves;
        QCOMPARE(button->text(), csv ? csv_words : picture_words);
      }
    }
    // 破産確率's two, 期間, 目標, ドローダウン, 資金計画's three, and the
    // history's five.
    QCOMPARE(copies, 13);
    // The heat map's, the curve's and the fan's.
    QCOMPARE(saves, 6);
    names.removeDuplicates();
    QCOMPARE(names.size(), copies + saves);

    // A history has no true bracket apart from its own: nor its button.
    auto* true_copy = window.findChild<QPushButton*>(QStringLiteral("true_ruin_copy"));
    QVERIFY(!true_copy->isHidden());
    window.findChild<QRadioButton*>(QStringLiteral("history"))->click();
    QVERIFY(window.TrueRuinLabel().isHidden());
    QVERIFY(true_copy->isHidden());
  }

  // Beside an answer with no sentence there is nothing to copy: its コピー,
  // its menu's コピー and Ctrl+C are off, and Tab passes the button by; a
  // sentence shown turns them on. A greyed answer holding a sentence is
  // still copied as it shows.
  void copyIsOnlyBesideASentence() {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    QThreadPool pool;
    HistoryFiles files;
    EntryForm form{Model::History};
    form.SetTexts(std::vector<std::string>{"", "10"});
    HistoryPanel panel(form, PanelContext{pool, files, PlannerWindow::kPauseMs});
    panel.resize(900, 1300);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QLabel& bracket = panel.Bracket();
    auto* button = panel.findChild<QPushButton*>(bracket.objectName() + QStringLiteral("_copy"));
    QVERIFY(button != nullptr);
    QCOMPARE(bracket.actions().size(), 1);
    QAction* menu = bracket.actions().front();
    QVERIFY(bracket.text().isEmpty());
    QVERIFY(!button->isEnabled());
    QVERIFY(!menu->isEnabled());
    bracket.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(bracket.hasFocus());
    clipboard.setText(QStringLiteral("前のもの"));
    QTest::keySequence(&bracket, QKeySequence::Copy);
    QCOMPARE(clipboard.text(), QStringLiteral("前のもの"));
    // The Tab after the empty answer passes its greyed コピー by; once the
    // answer is there, the same Tab stops on it.
    QTest::keyClick(&bracket, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != &bracket);
    QVERIFY(QApplication::focusWidget() != button);

    panel.OpenFile(QStringLiteral(TOVEK_CLI_DATA "/trades_cp932.csv"));
    QVERIFY(QTest::qWaitFor([&panel] { return panel.Settled(); }, kWaitMs));
    QVERIFY(!bracket.text().isEmpty());
    QVERIFY(button->isEnabled());
    QVERIFY(menu->isEnabled());
    menu->trigger();
    QCOMPARE(clipboard.text(), bracket.text());
    bracket.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(bracket.hasFocus());
    QTest::keyClick(&bracket, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
    panel.close();
    pool.waitForDone();

    // The window's true bracket: cleared as the model changes, until the
    // pause has passed and it is answered; greyed by a key, still copied.
    PlannerWindow window;
    QTRY_VERIFY_WITH_TIMEOUT(window.Settled(), kWaitMs);
    auto* true_copy = window.findChild<QPushButton*>(QStringLiteral("true_ruin_copy"));
    QVERIFY(true_copy != nullptr);
    QVERIFY(true_copy->isEnabled());
    window.findChild<QRadioButton*>(QStringLiteral("fixed-ratio"))->click();
    QVERIFY(window.TrueRuinLabel().text().isEmpty());
    QVERIFY(!true_copy->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(window.Settled(), kWaitMs);
    QVERIFY(true_copy->isEnabled());
    QLineEdit* capital = window.Form(Model::FixedRatio).Box(3);
    capital->setFocus();
    QTest::keyClick(capital, Qt::Key_0);
    QVERIFY(!window.TrueRuinLabel().isEnabled());
    QVERIFY(!window.TrueRuinLabel().text().isEmpty());
    QVERIFY(true_copy->isEnabled());
    true_copy->click();
    QCOMPARE(clipboard.text(), window.TrueRuinLabel().text());
    QTRY_VERIFY_WITH_TIMEOUT(window.Settled(), kWaitMs);
  }

  // A save status is a stop of Tab while it holds words and none while it
  // is empty, alike on every panel that saves: 感度's says how its grid
  // stands, and so is a stop once it does.
  void aSaveStatusIsATabStopWhileItSays() {
    PlannerWindow window;
    QTRY_VERIFY_WITH_TIMEOUT(window.Settled(), kWaitMs);
    CurvePanel& curve = CurveOf(window);
    QLabel& status = curve.SaveStatus();
    QVERIFY(status.text().isEmpty());
    QVERIFY(!(status.focusPolicy() & Qt::TabFocus));
    const FileWriter write = [&curve](const QString& at) { return curve.ExportCsv(at); };
    WriteAndReport(files_.filePath(QStringLiteral("none/curve.csv")), write, status);
    QVERIFY(!status.text().isEmpty());
    QCOMPARE(status.focusPolicy(), Qt::StrongFocus);
    QCOMPARE(status.textInteractionFlags(), Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    WriteAndReport(files_.filePath(QStringLiteral("curve.csv")), write, status);
    QVERIFY(status.text().isEmpty());
    QVERIFY(!(status.focusPolicy() & Qt::TabFocus));

    auto* heat = window.findChild<QLabel*>(QStringLiteral("heat_map_status"));
    QVERIFY(heat != nullptr);
    QVERIFY(!heat->text().isEmpty());
    QCOMPARE(heat->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(heat->textInteractionFlags(), status.textInteractionFlags());

    HistoryFixture f;
    QVERIFY(f.Settle());
    QLabel& fan = f.panel->FanSaveStatus();
    QVERIFY(fan.text().isEmpty());
    QVERIFY(!(fan.focusPolicy() & Qt::TabFocus));
    WriteAndReport(files_.filePath(QStringLiteral("none/fan.csv")),
                   [&f](const QString& at) { return f.panel->ExportFanCsv(at); }, fan);
    QCOMPARE(fan.focusPolicy(), Qt::StrongFocus);
    QCOMPARE(fan.textInteractionFlags(), status.textInteractionFlags());
  }

  // Each answer's コピー puts the sentence it shows on the clipboard, and
  // Ctrl+C on the focused answer does so too where nothing is selected.
  void copyPutsTheSentenceOnTheClipboard() {
    PlannerWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(window.Settled(), kWaitMs);
    QClipboard& clipboard = *QGuiApplication::clipboard();
    // Each answer with the widget its button is found in.
    std::vector<std::pair<QLabel*, QWidget*>> answers{{&window.PageRuinLabel(), &window},
                                                      {&window.TrueRuinLabel(), &window}};
    for (AnswerPanel* panel : window.findChildren<AnswerPanel*>()) answers.emplace_back(&panel->AnswerLabel(), panel);
    QCOMPARE(answers.size(), std::size_t{6});
    for (const auto& [answer, scope] : answers) {
      QVERIFY2(!answer->text().isEmpty(), qPrintable(answer->objectName()));
      clipboard.setText(QStringLiteral("前のもの"));
      auto* button = scope->findChild<QPushButton*>(answer->objectName() + QStringLiteral("_copy"));
      QVERIFY2(button != nullptr, qPrintable(answer->objectName()));
      button->click();
      QCOMPARE(clipboard.text(), answer->text());
    }
    // Ctrl+C on the page's bracket, focused, nothing selected.
    QLabel& page = window.PageRuinLabel();
    QCOMPARE(page.text(), CalcOutput({QStringLiteral("fixed-amount"), QStringLiteral("60"), QStringLiteral("10"),
                                      QStringLiteral("10"), QStringLiteral("200")})
                              .trimmed());
    clipboard.setText(QStringLiteral("前のもの"));
    page.setFocus();
    QTRY_VERIFY(page.hasFocus());
    QTest::keySequence(&page, QKeySequence::Copy);
    QCOMPARE(clipboard.text(), page.text());

    HistoryFixture f;
    QVERIFY(f.Settle());
    for (QLabel* answer : {&f.panel->Bracket(), &f.panel->Within(), &f.panel->DrawdownAnswer(), &f.panel->Doubt(),
                           &f.panel->Fan()}) {
      clipboard.setText(QStringLiteral("前のもの"));
      f.panel->findChild<QPushButton*>(answer->objectName() + QStringLiteral("_copy"))->click();
      QVERIFY(!answer->text().isEmpty());
      QCOMPARE(clipboard.text(), answer->text());
    }
  }

 private:
  QTemporaryDir config_;
  QTemporaryDir files_;
};

}  // namespace tovek::planner

QTEST_MAIN(tovek::planner::ChartExportTest)
#include "chart_export_test.moc"
