// SPDX-License-Identifier: MIT
// The main window: Form1, its layout, its handlers and the drawing of results.
#include "app/main.h"

#include <QEvent>
#include <QFrame>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>

#include "app/accessibility.h"
#include "app/application.h"
#include "app/controls.h"
#include "app/layout_scaling.h"
#include "app/message_dialog.h"
#include "app/result_image.h"
#include "app/window_font.h"
#include "ruin/decimal_separator.h"
#include "ruin/fixed_amount.h"
#include "ruin/fixed_ratio.h"
#include "ruin/ruin_text.h"

namespace tovek::app {

TForm1* Form1 = nullptr;

namespace {

// Every control, with its layout position and size, as designed at 96 pixels
// per inch for a window font whose text height is 12.
constexpr QRect kPageControl{16, 8, 289, 393};
constexpr QRect kResultStrip{8, 16, 265, 49};
constexpr QRect kEntryPanel{48, 93, 185, 249};
constexpr QRect kButton{54, 8, 75, 25};
constexpr int kEditWidth = 49;
constexpr int kEditHeight = 20;

constexpr QRect EditAt(int x, int y) { return {x, y, kEditWidth, kEditHeight}; }
// A label's size comes from its caption; only its place is designed.
constexpr QRect LabelAt(int x, int y) { return {x, y, 0, 12}; }

// Where the result sentence starts in the strip's picture, in pixels at
// every resolution.
constexpr int kSentenceLeft = 10;
constexpr int kSentenceTop = 15;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

void StyleEntryPanel(QFrame* panel) {
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);  // raised outer bevel, nothing inside
  panel->setLineWidth(1);
  panel->setMidLineWidth(0);
  panel->setAutoFillBackground(true);
  panel->setBackgroundRole(QPalette::Window);  // the button-face colour of its own
}

// A page shows its parent's button-face colour, not the lighter pane some
// styles paint behind it.
QWidget* MakePage(const char* name) {
  auto* page = new QWidget;
  page->setObjectName(QString::fromLatin1(name));
  page->setAutoFillBackground(true);
  page->setBackgroundRole(QPalette::Window);
  return page;
}


template <typename Handler>
void Dispatch(Handler handler) {
  Application->RunHandler(handler);
}

std::string Entry(const TEdit* edit) { return edit->text().toStdString(); }

void ShowRefusal(std::string_view message) {
  ShowMessage(Application->Title(),
              QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
}

}  // namespace

template <typename Control, typename... Args>
Control* TForm1::Place(QWidget* parent, const char* name, QRect designed, Args&&... args) {
  auto* control = new Control(std::forward<Args>(args)..., parent);
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(designed);
  placed_.push_back({control, designed});
  return control;
}

TForm1::TForm1(const QFont* font) {
  Form1 = this;
  setObjectName(QStringLiteral("Form1"));
  PresentAsWindow(this);
  setWindowTitle(QStringLiteral("Kelvaro"));
  setFont(font != nullptr ? *font : WindowFont(LogicalDpi(this)));
  setBackgroundRole(QPalette::Window);
  setAutoFillBackground(true);

  BuildControls();
  ApplyTabOrder();
  ScaleAtLoad();
  PageControl1->setCurrentIndex(0);

  move(kWindowLeft, kWindowTop);
  resize(kOuterWidth, kOuterHeight);  // until the window manager tells its frame
  // The first tab stop takes the focus when the window first becomes active.
  PageControl1->tabBar()->setFocus(Qt::OtherFocusReason);

  Dispatch([this] { FormCreate(this); });
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::BuildControls() {
  // Auto-scroll: the client area scrolls when it is smaller than the extent
  // of the controls, and a control that takes the focus is scrolled to.
  scroller_ = new QScrollArea(this);
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setFocusPolicy(Qt::NoFocus);
  scroller_->setWidgetResizable(true);
  client_ = new QWidget;
  client_->setBackgroundRole(QPalette::Window);
  scroller_->setWidget(client_);

  PageControl1 = Place<QTabWidget>(client_, "PageControl1", kPageControl);
  PageControl1->setTabPosition(QTabWidget::North);
  PageControl1->setDocumentMode(false);
  PageControl1->setUsesScrollButtons(false);
  PageControl1->tabBar()->setExpanding(false);
  PageControl1->tabBar()->setDrawBase(true);
  PageControl1->tabBar()->setFocusPolicy(Qt::StrongFocus);

  TabSheet1 = MakePage("TabSheet1");
  TabSheet3 = MakePage("TabSheet3");
  PageControl1->addTab(TabSheet1, Text("定額"));
  PageControl1->addTab(TabSheet3, Text("定率"));

  BuildFixedAmountPage();
  BuildFixedRatioPage();
}

void TForm1::BuildFixedAmountPage() {
  Image1 = Place<TImage>(TabSheet1, "Image1", kResultStrip);
  Panel1 = Place<QFrame>(TabSheet1, "Panel1", kEntryPanel);
  StyleEntryPanel(Panel1);

  Button1 = Place<TButton>(Panel1, "Button1", kButton, Text("計算"));
  Label1 = Place<TLabel>(Panel1, "Label1", LabelAt(24, 64), Text("勝率"));
  Edit1 = Place<TEdit>(Panel1, "Edit1", EditAt(56, 56), Text("60"));
  Label3 = Place<TLabel>(Panel1, "Label3", LabelAt(112, 64), Text("％"));
  Label2 = Place<TLabel>(Panel1, "Label2", LabelAt(24, 104), Text("勝ち"));
  Edit2 = Place<TEdit>(Panel1, "Edit2", EditAt(56, 96), Text("10"));
  Label6 = Place<TLabel>(Panel1, "Label6", LabelAt(112, 104), Text("万円の利益"));
  Label15 = Place<TLabel>(Panel1, "Label15", LabelAt(24, 136), Text("負け"));
  Edit10 = Place<TEdit>(Panel1, "Edit10", EditAt(56, 128), Text("10"));
  Label16 = Place<TLabel>(Panel1, "Label16", LabelAt(112, 136), Text("万円の損失"));
  Label4 = Place<TLabel>(Panel1, "Label4", LabelAt(24, 192), Text("資金"));
  Edit3 = Place<TEdit>(Panel1, "Edit3", EditAt(56, 184), Text("200"));
  Label5 = Place<TLabel>(Panel1, "Label5", LabelAt(112, 192), Text("万円"));

  NameAfterLabels(Edit1, Label1, Label3);
  NameAfterLabels(Edit2, Label2, Label6);
  NameAfterLabels(Edit10, Label15, Label16);
  NameAfterLabels(Edit3, Label4, Label5);

  connect(Button1, &QPushButton::clicked, this, [this] { Dispatch([this] { Button1Click(Button1); }); });
}

void TForm1::BuildFixedRatioPage() {
  Image2 = Place<TImage>(TabSheet3, "Image2", kResultStrip);
  Panel2 = Place<QFrame>(TabSheet3, "Panel2", kEntryPanel);
  StyleEntryPanel(Panel2);

  Button2 = Place<TButton>(Panel2, "Button2", kButton, Text("計算"));
  Label7 = Place<TLabel>(Panel2, "Label7", LabelAt(48, 64), Text("勝率"));
  Edit4 = Place<TEdit>(Panel2, "Edit4", EditAt(80, 56), Text("40"));
  Label9 = Place<TLabel>(Panel2, "Label9", LabelAt(136, 64), Text("％"));
  Label8 = Place<TLabel>(Panel2, "Label8", LabelAt(20, 104), Text("利益/損失"));
  Edit5 = Place<TEdit>(Panel2, "Edit5", EditAt(80, 96), Text("2"));
  Label13 = Place<TLabel>(Panel2, "Label13", LabelAt(38, 136), Text("賭け率"));
  Edit7 = Place<TEdit>(Panel2, "Edit7", EditAt(80, 128), Text("5"));
  Label17 = Place<TLabel>(Panel2, "Label17", LabelAt(136, 136), Text("％"));
  Label10 = Place<TLabel>(Panel2, "Label10", LabelAt(48, 176), Text("資金"));
  Edit6 = Place<TEdit>(Panel2, "Edit6", EditAt(80, 168), Text("300"));
  Label11 = Place<TLabel>(Panel2, "Label11", LabelAt(136, 176), Text("万円"));
  Label14 = Place<TLabel>(Panel2, "Label14", LabelAt(24, 208), Text("破産基準"));
  Edit8 = Place<TEdit>(Panel2, "Edit8", EditAt(80, 200), Text("50"));
  Label12 = Place<TLabel>(Panel2, "Label12", LabelAt(136, 208), Text("万円"));

  NameAfterLabels(Edit4, Label7, Label9);
  NameAfterLabels(Edit5, Label8);
  NameAfterLabels(Edit7, Label13, Label17);
  NameAfterLabels(Edit6, Label10, Label11);
  NameAfterLabels(Edit8, Label14, Label12);

  connect(Button2, &QPushButton::clicked, this, [this] { Dispatch([this] { Button2Click(Button2); }); });
}

// One chain for the whole window: the tab strip, then each page's button and
// edit boxes in its panel's order. Qt passes over the hidden page's controls,
// so the chain behaves as the tab strip, the visible page, the tab strip.
void TForm1::ApplyTabOrder() {
  const std::vector<QWidget*> chain = {PageControl1->tabBar(),
                                       Button1, Edit1, Edit2, Edit3, Edit10,
                                       Button2, Edit4, Edit5, Edit6, Edit7, Edit8};
  for (std::size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

// When the window font's text height is not the designed 12, every control
// is scaled by measured / 12, edge by edge. Edit boxes keep the height their
// font gives them and labels their captions' extent. The window's own place
// and size are never scaled.
void TForm1::ScaleAtLoad() {
  text_height_ = TextHeight(font());
  for (const Placed& p : placed_) {
    p.control->setGeometry(ScaleRect(p.designed, text_height_, kDesignedTextHeight));
  }
  for (QWidget* child : findChildren<QWidget*>()) {
    if (auto* label = dynamic_cast<TLabel*>(child)) label->AutoSize();
    if (auto* edit = dynamic_cast<TEdit*>(child)) edit->AdjustHeight();
  }
  const QRect extent = PageControl1->geometry();
  client_->setMinimumSize(extent.x() + extent.width(), extent.y() + extent.height());
}

bool TForm1::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
    case QEvent::ActivationChange:
      FitOuterSize();
      break;
    default:
      break;
  }
  return handled;
}

// The outer size is 331 × 453 with the frame the window manager draws; once
// it tells its frame, the client area takes the rest. Without a frame the
// client area is the whole 331 × 453.
void TForm1::FitOuterSize() {
  if (scroller_ != nullptr) scroller_->setGeometry(rect());
  const QWindow* window = windowHandle();
  if (window == nullptr || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
  const QMargins frame = window->frameMargins();
  if (frame == fitted_frame_) return;
  fitted_frame_ = frame;
  resize(kOuterWidth - frame.left() - frame.right(), kOuterHeight - frame.top() - frame.bottom());
}

void TForm1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The regional settings changed: the next conversion uses their separator.
  if (event->type() == QEvent::LocaleChange) ReadDecimalSeparator();
}

void TForm1::FormCreate(QObject* /*Sender*/) {
  for (TImage* image : {Image1, Image2}) {
    image->Canvas().FillRect(QRect(0, 0, image->width(), image->height()));
  }
}

void TForm1::Button1Click(QObject* /*Sender*/) {
  const RuinOutcome outcome =
      CalcFixedAmount(Entry(Edit1), Entry(Edit2), Entry(Edit10), Entry(Edit3));
  if (outcome.IsBounds()) {
    ShowRuinBounds(Image1, outcome.Bounds().Lower, outcome.Bounds().Upper);
  } else {
    ShowRefusal(outcome.RefusalMessage());
  }
}

void TForm1::Button2Click(QObject* /*Sender*/) {
  const RuinOutcome outcome =
      CalcFixedRatio(Entry(Edit4), Entry(Edit5), Entry(Edit7), Entry(Edit6), Entry(Edit8));
  if (outcome.IsBounds()) {
    ShowRuinBounds(Image2, outcome.Bounds().Lower, outcome.Bounds().Upper);
  } else {
    ShowRefusal(outcome.RefusalMessage());
  }
}

void ShowRuinBounds(TImage* image, Extended Lower, Extended Upper) {
  const QString sentence = QString::fromStdString(BuildRuinText(Lower, Upper));
  const QRect rect(0, 0, image->width(), image->height());
  TCanvas& canvas = image->Canvas();
  canvas.FillRect(rect);
  canvas.SetFontSize(kCanvasFontPoints);
  canvas.TextOut(kSentenceLeft, kSentenceTop, sentence);
  image->update();
  AnnounceSentence(image, sentence);
}

}  // namespace tovek::app
