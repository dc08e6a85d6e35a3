// SPDX-License-Identifier: MIT
// 資金計画: for a target ruin, the capital that reaches it, and on the fixed
// ratio the bet rate that does, the Kelly rate and its half, and the chart
// of ruin over the bet rate with those rates and the one chosen marked.
// The target is the panel's own input, the description's TARGET entry.
#pragma once

#include <string>
#include <vector>

#include "planner/answer_panel.h"
#include "planner/plan_answers.h"

class QLabel;
class QPushButton;
class QLineEdit;

namespace tovek::planner {

class ChartView;

class PlanPanel final : public AnswerPanel {
  Q_OBJECT

 public:
  explicit PlanPanel(PanelContext context, QWidget* parent = nullptr);

  // The two pages: a history's capital and bet rate read its file with
  // the options its own panel holds.
  bool Takes(questions::Model model) const override;
  // The same, before the panel is made.
  static bool Asks(questions::Model model);
  void EntriesEdited(questions::Model model, std::vector<std::string> entries) override;
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return false; }

  // The target is the panel's one input of its own.
  QLineEdit& Target() const { return *Input(0); }
  QLabel& TargetRefusal() const { return *InputRefusal(0); }
  QLabel& CapitalLabel() const { return AnswerLabel(); }
  QLabel& BetRateLabel() const { return *bet_rate_; }
  QLabel& KellyLabel() const { return *kelly_; }
  // Why the bet rate's answers are not shown, on a page without a bet rate.
  QLabel& Note() const { return *note_; }
  ChartView& Chart() const { return *chart_; }
  QLabel& ReadoutLabel() const { return *readout_; }
  // The range of the bet rate the chart sweeps, as tovek-calc takes it.
  const std::string& SweepRange() const { return sweep_range_; }

 protected:
  // The capital's, the bet rate's and the Kelly rate's answers, and the
  // chart, grey together.
  void Greyed() override;
  // The three questions and the chart, asked as one computation.
  void Ask() override;

 private:
  void BuildAnswers();
  void ShowModel();
  bool ShowAnswers(const PlanAnswers& answers);
  void ShowFailure(const std::string& reason);

  QLabel* bet_rate_title_ = nullptr;
  QLabel* bet_rate_ = nullptr;
  QLabel* kelly_title_ = nullptr;
  QLabel* kelly_ = nullptr;
  QPushButton* bet_rate_copy_ = nullptr;
  QPushButton* kelly_copy_ = nullptr;
  QLabel* note_ = nullptr;
  ChartView* chart_ = nullptr;
  QLabel* readout_ = nullptr;
  std::string sweep_range_;
};

}  // namespace tovek::planner
