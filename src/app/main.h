// SPDX-License-Identifier: MIT
// The main window: the two pages 定額 and 定率, their entries and result strips.
#pragma once

#include <QMargins>
#include <QRect>
#include <QWidget>
#include <vector>

#include "ruin/extended.h"

class QFrame;
class QScrollArea;
class QTabWidget;

namespace tovek::app {

class TButton;
class TEdit;
class TImage;
class TLabel;

// The window holds controls, never numbers: each 計算 hands the texts of
// its page to the calculation and shows what comes back.
class TForm1 : public QWidget {
 public:
  // Builds the window hidden, from its layout, scaled for the window font
  // (the designed face at the screen's resolution unless `font` is given),
  // then runs FormCreate.
  explicit TForm1(const QFont* font = nullptr);
  ~TForm1() override;

  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QFrame* Panel1;
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TLabel* Label4;
  TLabel* Label5;
  TLabel* Label6;
  TButton* Button1;
  TEdit* Edit1;
  TEdit* Edit2;
  TEdit* Edit3;
  QWidget* TabSheet3;
  TLabel* Label15;
  TEdit* Edit10;
  TLabel* Label16;
  TImage* Image1;
  TImage* Image2;
  QFrame* Panel2;
  TLabel* Label7;
  TLabel* Label8;
  TLabel* Label9;
  TLabel* Label10;
  TLabel* Label11;
  TLabel* Label13;
  TLabel* Label14;
  TButton* Button2;
  TEdit* Edit4;
  TEdit* Edit5;
  TEdit* Edit6;
  TEdit* Edit7;
  TEdit* Edit8;
  TLabel* Label12;
  TLabel* Label17;

  void Button1Click(QObject* Sender);
  void FormCreate(QObject* Sender);
  void Button2Click(QObject* Sender);

  // The measured text height of the window font; the layout was scaled by
  // it over 12.
  int MeasuredTextHeight() const { return text_height_; }

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Placed {
    QWidget* control;
    QRect designed;
  };

  void BuildControls();
  void BuildFixedAmountPage();
  void BuildFixedRatioPage();
  void ApplyTabOrder();
  void ScaleAtLoad();
  void FitOuterSize();
  template <typename Control, typename... Args>
  Control* Place(QWidget* parent, const char* name, QRect designed, Args&&... args);

  QScrollArea* scroller_ = nullptr;
  QWidget* client_ = nullptr;
  std::vector<Placed> placed_;
  int text_height_ = 0;
  QMargins fitted_frame_;
};

// The one main window, set as soon as it exists.
extern TForm1* Form1;

// Erases the strip and draws the result sentence of the bounds in 11-point
// text with its top-left corner at (10, 15).
void ShowRuinBounds(TImage* image, Extended Lower, Extended Upper);

// The outer size of the window, frame included.
inline constexpr int kOuterWidth = 331;
inline constexpr int kOuterHeight = 453;
inline constexpr int kWindowLeft = 293;
inline constexpr int kWindowTop = 147;

}  // namespace tovek::app
