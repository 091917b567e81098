#include "engine/services/LocalLeaderboard.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <iostream>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/SafeFile.h"
#include "engine/render/RenderList.h"

namespace engine {

namespace {

bool ParseScore(std::string_view text, int64_t& score) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), score);
  return error == std::errc() && end == text.data() + text.size();
}

double Now() {
  return Time::realtimeSinceStartup();
}

}  // namespace

LocalLeaderboard::LocalLeaderboard(std::filesystem::path file, std::string defaultLeaderboardId)
    : file_(std::move(file)), defaultLeaderboardId_(std::move(defaultLeaderboardId)) {
  Load();
}

void LocalLeaderboard::AuthenticateLocalPlayer() {
  if (signInAsked_) return;
  signInAsked_ = true;
  signedInAt_ = Now() + kSignInSeconds;
}

bool LocalLeaderboard::IsLocalPlayerAuthenticated() {
  return signInAsked_ && Now() >= signedInAt_;
}

void LocalLeaderboard::ReportScore(int64_t score, const std::string& leaderboardId) {
  if (!IsPlainWord(leaderboardId)) {
    std::cerr << "error: leaderboard id '" << leaderboardId << "' is not valid; score " << score
              << " not kept\n";
    return;
  }
  reports_.push_back({leaderboardId, score});
  Write();
}

void LocalLeaderboard::ShowLeaderboard(LeaderboardTimeScope) {
  viewOpen_ = true;
  viewClosesAt_ = Now() + kViewSeconds;
}

std::vector<int64_t> LocalLeaderboard::TopScores(size_t n) const {
  std::vector<int64_t> scores;
  for (const Report& report : reports_) {
    if (report.leaderboardId == defaultLeaderboardId_) scores.push_back(report.score);
  }
  std::sort(scores.begin(), scores.end(), std::greater<>());
  scores.erase(std::unique(scores.begin(), scores.end()), scores.end());
  if (scores.size() > n) scores.resize(n);
  return scores;
}

bool LocalLeaderboard::viewOpen() const {
  return viewOpen_ && Now() < viewClosesAt_;
}

void LocalLeaderboard::DrawView(RenderList& frame) const {
  if (!viewOpen()) return;
  CameraPass veil{"LeaderboardView", false, kWhite, {}};
  DrawItem shade;
  shade.objectName = "LeaderboardVeil";
  const Color dark{0.05f, 0.06f, 0.15f, 0.85f};
  const glm::vec2 corners[] = {
      {0, 0}, {Screen::width, 0}, {Screen::width, Screen::height}, {0, Screen::height}};
  for (glm::vec2 corner : corners) shade.vertices.push_back({corner, {0, 0}, dark});
  shade.indices = {0, 1, 2, 0, 2, 3};
  veil.items.push_back(std::move(shade));
  frame.passes.push_back(std::move(veil));

  auto line = [&](const std::string& text, float y, float height, Color color) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.objectName = "LeaderboardView";
    item.text = text;
    item.anchor = TextAnchor::MiddleCenter;
    item.anchorPoint = {Screen::width * 0.5f, y};
    item.pixelHeight = height;
    item.color = color;
    item.outline = 0.08f;
    frame.screenTexts.push_back(std::move(item));
  };
  line("ALL-TIME BEST", Screen::height - 90.0f, 56.0f, {1.0f, 0.85f, 0.3f, 1.0f});
  const std::vector<int64_t> top = TopScores(kViewEntries);
  if (top.empty()) line("No scores yet: go for a run!", Screen::height * 0.5f, 36.0f, kWhite);
  for (size_t i = 0; i < top.size(); ++i) {
    line(std::to_string(i + 1) + ".   " + std::to_string(top[i]),
         Screen::height - 170.0f - 48.0f * i, 38.0f, kWhite);
  }
}

void LocalLeaderboard::Load() {
  std::vector<Report> read;
  const bool intact = ReadRecordFile(
      file_, {"leaderboard file", "'leaderboard-id score'", "starting with an empty board"},
      [&](std::string_view line) {
        const size_t space = line.find(' ');
        int64_t score = 0;
        if (space == std::string_view::npos || !IsPlainWord(line.substr(0, space)) ||
            !ParseScore(line.substr(space + 1), score)) {
          return false;
        }
        read.push_back({std::string(line.substr(0, space)), score});
        return true;
      });
  if (intact) reports_ = std::move(read);
}

void LocalLeaderboard::Write() const {
  std::ostringstream text;
  text << "# scores reported on this machine, one 'leaderboard-id score' per line\n";
  for (const Report& report : reports_) text << report.leaderboardId << ' ' << report.score << '\n';
  try {
    WriteFileSafely(file_, text.str());
  } catch (const FileWriteError& error) {
    std::cerr << "error: could not save the leaderboard: " << error.what()
              << "; the scores are kept until the next report\n";
  }
}

}  // namespace engine
