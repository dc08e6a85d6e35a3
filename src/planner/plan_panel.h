// SPDX-License-Identifier: MIT
// 資金計画: for a target ruin, the capital that reaches it, and on the fixed
// ratio the bet rate that does, the Kelly rate and its half, and the chart
// of ruin over the bet rate with those rates and the one chosen marked.
// The target is the panel's own input, the description's TARGET entry.
#pragma once

#include <QTimer>
#include <string>
#include <vector>

#include "planner/answer_panel.h"
#include "planner/plan_answers.h"

class QLabel;
class QPushButton;
class QLineEdit;

namespace tovek::planner {

class ChartView;
class LatestAnswer;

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
  // The target is the panel's one input of its own.
  std::vector<std::string> InputTexts() const override;
  void SetInputTexts(const std::vector<std::string>& texts) override;
  std::vector<QLineEdit*> InputBoxes() const override { return {target_}; }
  bool Settled() const override;
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return false; }

  QLineEdit& Target() const { return *target_; }
  QLabel& TargetRefusal() const { return *target_refusal_; }
  QLabel& CapitalLabel() const { return AnswerLabel(); }
  QLabel& BetRateLabel() const { return *bet_rate_; }
  QLabel& KellyLabel() const { return *kelly_; }
  // Why the bet rate's answers are not shown, on a page without a bet rate.
  QLabel& Note() const { return *note_; }
  ChartView& Chart() const { return *chart_; }
  QLabel& ReadoutLabel() const { return *readout_; }
  // The range of the bet rate the chart sweeps, as tovek-calc takes it.
  const std::string& SweepRange() const { return sweep_range_; }

 private:
  QWidget* BuildTarget();
  void ShowModel();
  void TargetEdited();
  void PauseEnded();
  void ShowAnswers(const PlanAnswers& answers, const std::string& target);
  void ShowFailure(const std::string& reason);
  void ShowProgress();
  void StopAnswers();
  void Grey();

  PanelContext context_;
  QTimer pause_;
  QTimer slow_;
  LatestAnswer* latest_ = nullptr;
  questions::Model model_ = questions::Model::FixedAmount;
  std::vector<std::string> entries_;
  std::string accepted_target_;
  QLineEdit* target_ = nullptr;
  QLabel* target_refusal_ = nullptr;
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
