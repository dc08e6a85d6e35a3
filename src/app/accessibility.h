// SPDX-License-Identifier: MIT
// How the window presents itself to screen readers. Nothing here changes
// what is seen.
#pragma once

class QString;
class QWidget;

namespace tovek::app {

class TEdit;
class TImage;
class TLabel;

// The roles Qt cannot tell from the widgets' classes: the main window is a
// window, not a filler, and a result strip is text shown as a picture.
// Call once, after the application object exists.
void InstallAccessibleRoles();

// The main window asks to be announced as a window.
void PresentAsWindow(QWidget* window);

// An edit box is announced with its label and its unit: "勝率 ％".
void NameAfterLabels(TEdit* edit, const TLabel* label, const TLabel* unit = nullptr);

// A result strip is announced with the sentence it shows.
void AnnounceSentence(TImage* strip, const QString& sentence);

}  // namespace tovek::app
