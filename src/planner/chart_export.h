// SPDX-License-Identifier: MIT
// Saving what a chart shows, alike for every chart of the window: its
// table as CSV and its picture as PNG or SVG, each file written whole or
// not at all, with the system's reason when it cannot be; and the buttons
// that ask where, whose refusals are shown in the panel.
#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <string_view>

class QFileDialog;
class QLabel;
class QPainter;
class QPushButton;
class QWidget;

namespace tovek::planner {

// The reason `path` cannot be written, or nothing once it holds `bytes`.
std::optional<QString> WriteWhole(const QString& path, std::string_view bytes);

// The table (tab-separated lines as tovek-calc writes them) as CSV.
std::optional<QString> WriteCsv(const QString& path, std::string_view tsv);

// The picture `paint` draws on `size` logical pixels: an SVG titled
// `title` where the name ends in .svg, a PNG of `scale` device pixels a
// pixel where it ends in .png.
std::optional<QString> SavePicture(const QString& path, QSize size, qreal scale, const QString& title,
                                   const std::function<void(QPainter&)>& paint);

// Twice the pixels at least, or the screen's own ratio where it is more,
// so that a PNG stays sharp on a screen of any scale it is shown on.
qreal PictureScale(const QWidget& shown);

enum class SaveKind { Csv, Picture };
using FileWriter = std::function<std::optional<QString>(const QString& path)>;

// The button of `kind`, in the same words on every chart: it asks where
// to save `subject` (such as "感度の表"), first offering `stem` with the
// kind's suffix, writes it with `write`, and shows in `status` why it
// could not; a file written clears a reason it showed before.
QPushButton* SaveButton(SaveKind kind, const QString& subject, const QString& stem, FileWriter write,
                        QLabel& status, QWidget* parent);

// The line beside a chart's save buttons where they say why a file could
// not be written, named `name` and described to a screen reader as
// `description`: its words wrap and are selected by mouse or keys, the
// focus on it is framed, and Tab stops on it only while it holds words, so
// that no empty stop is read. Its words are set by SetWords.
QLabel* NewSaveStatus(QWidget* parent, const char* name, const QString& description);

// What a save button's dialog asks, and offers: its caption, the file's
// name, the filter.
struct SaveQuestion {
  QString caption;
  QString name;
  QString filter;
};
SaveQuestion QuestionOf(SaveKind kind, const QString& subject, const QString& stem);

// The suffix a name filter such as "SVG (*.svg)" writes: its first
// pattern's, without the dot.
QString SuffixOf(const QString& name_filter);

// `path` as a name typed without a suffix is saved: with the suffix of the
// filter chosen, so that "chart" under PNG is chart.png and written as one.
// A suffix typed is kept, and the file is written as it says.
QString WithSuffixOf(const QString& path, const QString& name_filter);

// `dialog` asking `question`, its default suffix the filter's chosen and
// following each filter chosen after, as does the suffix of the name
// offered.
void AskInto(QFileDialog& dialog, const SaveQuestion& question);

// The path `dialog` chose, its suffix given where the name has none, or
// empty where it chose none: what a native dialog may leave without its
// default suffix is given it here.
QString ChosenPath(const QFileDialog& dialog);

// Whether saving to `path` replaces a file no dialog asked about: the
// suffix was given here to the name `dialog` chose, and such a file is
// there. A dialog asks about the name it returns, not about the one saved.
bool ReplacesUnasked(const QFileDialog& dialog, const QString& path);

// The written file's reason shown in `status`, or a reason shown there
// before cleared: what a save button does once the path is chosen.
void WriteAndReport(const QString& path, const FileWriter& write, QLabel& status);

}  // namespace tovek::planner
