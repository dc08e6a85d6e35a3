// SPDX-License-Identifier: MIT
#include "planner/chart_export.h"

#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QWidget>
#include <algorithm>

#include "planner/focus_frame.h"
#include "planner/label_words.h"
#include "planner/table_csv.h"

namespace tovek::planner {
namespace {

// The property that holds the last reason a save button showed in its
// status, so that a later success takes back that reason and no other
// words.
constexpr char kShownReason[] = "tovek_save_reason";

QString CannotWrite(const QString& path, const QString& why) {
  return QStringLiteral("「%1」に書けません：%2").arg(path, why);
}

// Draws into memory, so that a painter that fails leaves the file on disk untouched. Size and view
// box are both the logical size, so one painter unit is one unit of the picture.
std::optional<QByteArray> SvgBytes(QSize size, const QString& title, const std::function<void(QPainter&)>& paint) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(title);
  QPainter painter;
  if (!painter.begin(&svg)) return std::nullopt;
  paint(painter);
  // Ending the painter makes the generator finish the document, so the bytes are complete only
  // after it.
  if (!painter.end()) return std::nullopt;
  return bytes;
}

std::optional<QByteArray> PngBytes(QSize size, qreal scale, const std::function<void(QPainter&)>& paint) {
  // A size of 800 × 500 at scale 2 gives 1600 × 1000 device pixels; with the ratio set below,
  // `paint` still draws in logical units.
  QImage image((QSizeF(size) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  // A new QImage holds uninitialised pixels, so whatever `paint` leaves uncovered needs this
  // white.
  image.fill(Qt::white);
  {
    // The painter's scope closes before the image is encoded, so that its drawing is finished by
    // then.
    QPainter painter(&image);
    paint(painter);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return std::nullopt;
  return bytes;
}

// Borrows the array's memory: the view holds only while `bytes` lives unchanged.
std::string_view View(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

std::optional<QString> WriteWhole(const QString& path, std::string_view bytes) {
  QSaveFile file(path);
  const auto size = static_cast<qint64>(bytes.size());
  // QSaveFile writes to a temporary file and puts it in the place of `path` only on commit(). The
  // tests stop at the first failure, so a failed open or a short write never reaches commit(), and
  // a file already there keeps its content.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), size) != size || !file.commit()) {
    return CannotWrite(path, file.errorString());
  }
  return std::nullopt;
}

std::optional<QString> WriteCsv(const QString& path, std::string_view tsv) { return WriteWhole(path, TableCsv(tsv)); }

std::optional<QString> SavePicture(const QString& path, QSize size, qreal scale, const QString& title,
                                   const std::function<void(QPainter&)>& paint) {
  // Only the last suffix counts, in either case: "curve.PNG" and "curve.svg.png" are both written
  // as PNG.
  const QString suffix = QFileInfo(path).suffix().toLower();
  std::optional<QByteArray> bytes;
  if (suffix == QLatin1String("svg")) {
    bytes = SvgBytes(size, title, paint);
  } else if (suffix == QLatin1String("png")) {
    bytes = PngBytes(size, scale, paint);
  } else {
    return QStringLiteral("画像の名前は .png か .svg で終えてください");
  }
  if (!bytes) return CannotWrite(path, QStringLiteral("画像を描けません"));
  return WriteWhole(path, View(*bytes));
}

// A screen ratio of 1 or 1.25 gives 2; a ratio of 3 gives 3.
qreal PictureScale(const QWidget& shown) { return std::max<qreal>(2, shown.devicePixelRatioF()); }

QLabel* NewSaveStatus(QWidget* parent, const char* name, const QString& description) {
  auto* status = new QLabel(parent);
  status->setObjectName(QString::fromLatin1(name));
  status->setAccessibleDescription(description);
  status->setWordWrap(true);
  status->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  ShowFocusFrame(*status);
  // Hooked up after the interaction flags are set, because QLabel changes its own focus policy
  // when it is given keyboard selection.
  FollowWords(*status, [status](bool holds_words) {
    status->setFocusPolicy(holds_words ? Qt::StrongFocus : Qt::NoFocus);
  });
  return status;
}

SaveQuestion QuestionOf(SaveKind kind, const QString& subject, const QString& stem) {
  if (kind == SaveKind::Csv) {
    return {subject + QStringLiteral("をCSVに書き出す"), stem + QStringLiteral(".csv"), QStringLiteral("CSV (*.csv)")};
  }
  // The name offered ends in .png because PNG is the first of the two filters, which ";;"
  // separates.
  return {subject + QStringLiteral("を画像に保存"), stem + QStringLiteral(".png"),
          QStringLiteral("PNG (*.png);;SVG (*.svg)")};
}

QString SuffixOf(const QString& name_filter) {
  // Captures what follows the first "*." up to a blank, a semicolon or a closing bracket: "PNG
  // (*.png);;SVG (*.svg)" gives "png". A filter without such a pattern, such as "(*)", gives an
  // empty string.
  static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;)]+)"));
  return pattern.match(name_filter).captured(1);
}

QString WithSuffixOf(const QString& path, const QString& name_filter) {
  const QString suffix = SuffixOf(name_filter);
  // "chart" under "SVG (*.svg)" becomes "chart.svg", while "chart.txt" is returned as it is, and
  // SavePicture then refuses it.
  if (path.isEmpty() || suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  return path + QLatin1Char('.') + suffix;
}

void AskInto(QFileDialog& dialog, const SaveQuestion& question) {
  dialog.setWindowTitle(question.caption);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(question.filter);
  dialog.selectFile(question.name);
  // Read back from the dialog, so it must follow setNameFilter(): the suffix is that of the filter
  // selected there.
  dialog.setDefaultSuffix(SuffixOf(dialog.selectedNameFilter()));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    // Taken before the next line replaces it: this suffix is the only trace of the filter just
    // left.
    const QString before = dialog.defaultSuffix();
    dialog.setDefaultSuffix(SuffixOf(filter));
    // The name offered, or typed, in the filter left's suffix takes the
    // new one's, so that choosing SVG does not leave curve.png written as
    // a PNG; a suffix of the user's own is kept.
    const QStringList named = dialog.selectedFiles();
    if (named.isEmpty()) return;
    const QFileInfo name(named.front());
    // From PNG to SVG, "curve.v2.png" has the suffix "png" and becomes "curve.v2.svg", since the
    // complete base name drops only the last suffix. "curve.PNG" does not match, as the comparison
    // minds case, and stays.
    if (!before.isEmpty() && name.suffix() == before) {
      dialog.selectFile(name.completeBaseName() + QLatin1Char('.') + dialog.defaultSuffix());
    }
  });
}

QString ChosenPath(const QFileDialog& dialog) {
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return {};
  return WithSuffixOf(chosen.front(), dialog.selectedNameFilter());
}

bool ReplacesUnasked(const QFileDialog& dialog, const QString& path) {
  const QStringList chosen = dialog.selectedFiles();
  // If the dialog returned "chart" and `path` is "chart.png", the two differ, and an existing
  // chart.png still has to be asked about. Equal names need no second question.
  return !chosen.isEmpty() && chosen.front() != path && QFileInfo::exists(path);
}

// Asks, as a save dialog does, whether the file there is to be replaced.
static bool ReplaceConfirmed(QWidget* parent, const QString& path) {
  // No is the default button, and any result but Yes counts as a refusal.
  return QMessageBox::question(parent, QStringLiteral("上書きの確認"),
                               QStringLiteral("%1 はすでにあります。置き換えますか？").arg(QFileInfo(path).fileName()),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void WriteAndReport(const QString& path, const FileWriter& write, QLabel& status) {
  if (const std::optional<QString> reason = write(path)) {
    SetWords(status, *reason);
    status.setProperty(kShownReason, *reason);
    return;
  }
  // Words set by other code since the last failure differ from the stored reason and stay. With no
  // reason stored, the property reads as an empty string, which matches only a label that is
  // already empty.
  if (status.text() == status.property(kShownReason).toString()) ClearWords(status);
  // An invalid QVariant removes the property, so that a later success is not compared with an old
  // reason.
  status.setProperty(kShownReason, QVariant());
}

QPushButton* SaveButton(SaveKind kind, const QString& subject, const QString& stem, FileWriter write,
                        QLabel& status, QWidget* parent) {
  auto* button = new QPushButton(kind == SaveKind::Csv ? QStringLiteral("CSVに書き出す…") : QStringLiteral("画像を保存…"),
                                 parent);
  const SaveQuestion question = QuestionOf(kind, subject, stem);
  button->setAccessibleName(question.caption);
  // The handler holds `status` by reference, and the connection ends with the button or `parent`,
  // not with the label; so the label must last as long as clicks can arrive. Question and writer
  // are held by value, and each click opens a fresh dialog.
  QObject::connect(button, &QPushButton::clicked, parent, [parent, question, write = std::move(write), &status] {
    QFileDialog dialog(parent);
    AskInto(dialog, question);
    if (dialog.exec() != QDialog::Accepted) return;
    const QString path = ChosenPath(dialog);
    // A cancelled dialog, an empty path or a refused replacement ends here with both the file and
    // the status untouched.
    if (path.isEmpty() || (ReplacesUnasked(dialog, path) && !ReplaceConfirmed(parent, path))) return;
    WriteAndReport(path, write, status);
  });
  return button;
}

}  // namespace tovek::planner
