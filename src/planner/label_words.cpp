// SPDX-License-Identifier: MIT
#include "planner/label_words.h"

#include <QLabel>
#include <utility>
#include <vector>

namespace tovek::planner {
namespace {

// The followers of one label, kept as its child so that they go with it.
class WordsFollowers final : public QObject {
 public:
  explicit WordsFollowers(QLabel& label) : QObject(&label) {}

  void Add(std::function<void(bool)> follow) { follows_.push_back(std::move(follow)); }
  // Followers run in the order they were added, on the caller's thread. One that calls FollowWords
  // on this same label from here would grow the vector being walked.
  void Tell(bool holds_words) const {
    for (const auto& follow : follows_) follow(holds_words);
  }

 private:
  std::vector<std::function<void(bool)>> follows_;
};

// Looks through the label's direct children only, and gives null until the first FollowWords has
// made the holder.
WordsFollowers* FollowersOf(const QLabel& label) {
  for (QObject* child : label.children()) {
    if (auto* followers = dynamic_cast<WordsFollowers*>(child)) return followers;
  }
  return nullptr;
}

}  // namespace

void SetWords(QLabel& label, const QString& words) {
  label.setText(words);
  if (const WordsFollowers* followers = FollowersOf(label)) followers->Tell(!words.isEmpty());
}

void ClearWords(QLabel& label) { SetWords(label, QString()); }

void FollowWords(QLabel& label, std::function<void(bool holds_words)> follow) {
  WordsFollowers* followers = FollowersOf(label);
  if (followers == nullptr) followers = new WordsFollowers(label);
  // Called before the move below, which leaves `follow` empty; a new follower thus learns the
  // present state without waiting for a SetWords.
  follow(!label.text().isEmpty());
  followers->Add(std::move(follow));
}

}  // namespace tovek::planner
