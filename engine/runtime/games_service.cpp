/*
 * Keeps the process's one active client in a function-local static and pumps it at the start of a
 * frame. Held-back answers count down in a list and run only once they have left it.
 */
#include "engine/runtime/games_service.h"

namespace glow {
namespace {
std::shared_ptr<GamesServiceClient>& ActiveClient() {
  static std::shared_ptr<GamesServiceClient> client;
  return client;
}
}  // namespace

void GamesServiceClient::Activate(std::shared_ptr<GamesServiceClient> client) {
  ActiveClient() = std::move(client);
}

const std::shared_ptr<GamesServiceClient>& GamesServiceClient::Active() { return ActiveClient(); }

void PendingAnswers::Add(GamesServiceClient::Answer answer, bool value, int pumps) {
  waiting_.push_back({std::move(answer), value, pumps < 1 ? 1 : pumps});
}

void PendingAnswers::Deliver() {
  std::vector<Waiting> due;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    // An entry added with pumps 2 drops to 1 and stays at the first Deliver, then reaches 0 and
    // moves to due at the second.
    if (--it->pumps > 0) {
      ++it;
      continue;
    }
    due.push_back(std::move(*it));
    it = waiting_.erase(it);
  }
  // Answers run after the walk over waiting_ has ended, because one may call Add, and push_back
  // can invalidate the iterators.
  for (Waiting& w : due) {
    if (w.answer) w.answer(w.value);
  }
}

void GamesServiceSystem::FrameBegin(Scene&) {
  // A copy: an answer may activate another client while this one delivers.
  if (std::shared_ptr<GamesServiceClient> client = GamesServiceClient::Active()) client->Pump();
}

}  // namespace glow
