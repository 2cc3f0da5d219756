/*
 * Draws the games service's screens over the scene and passes button presses back. Sync is the way
 * in: it compares the service's open screen with what was last built, and creates, rebuilds or
 * removes the overlay to match. Buttons run the overlay's operations by name, and these change
 * only the service; the picture follows at the next Sync. The page texts are taken from the
 * profile when a screen is built.
 */
#include "game/services/local_service_overlay.h"

#include <algorithm>
#include <string>

#include "engine/render/sprite_library.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "game/services/local_service_pages.h"

namespace {

using glow::Color;
using glow::SceneObject;
using glow::Vec2;
using Screen = LocalGamesService::Screen;

// The look: soft light on a deep blue night, as the rest of the game's panels.
const Color kBackdrop{0.01f, 0.02f, 0.06f, 0.78f};
const Color kTitle{1.0f, 0.93f, 0.72f, 1};
const Color kText{0.85f, 0.88f, 1.0f, 1};
const Color kLit{0.72f, 0.95f, 1.0f, 1};
const Color kDim{0.46f, 0.5f, 0.64f, 1};
const Color kOnButton{0.17f, 0.1f, 0.26f, 1};
// The overlay lies on top only as long as other canvases sort below this number.
constexpr int kOverOtherCanvases = 1000;
constexpr size_t kMaxColumns = 3;
constexpr float kColumnWidth = 366;
constexpr float kLineHeight = 28;

// The cast gives null when there is no active service or it is of another kind, so callers must
// test the result.
LocalGamesService* ActiveLocalService() {
  return dynamic_cast<LocalGamesService*>(glow::GamesServiceClient::Active().get());
}

// The anchor is a point of the parent in fractions and the position an offset from it. Callers
// here hang titles from the top edge (0.5, 1) with a negative y and raise buttons from the bottom
// edge (0.5, 0) with a positive one.
SceneObject* Element(SceneObject* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject* element = parent->scene()->CreateObject(std::move(name), parent);
  auto* rect = element->AddComponent<glow::UIRect>();
  rect->Anchor(anchor);
  rect->position = position;
  rect->size = size;
  return element;
}

void Text(SceneObject* element, std::string text, float size, Color color,
          glow::TextAlignment alignment = glow::TextAlignment::Center) {
  auto* label = element->AddComponent<glow::UILabel>();
  label->text = std::move(text);
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  label->wrap = true;
}

// The operation must be one of the names registered in Describe, because the press is sent to the
// overlay by that name. The text serves twice, as object name and as label, so it may be moved
// only at its last use.
void Button(SceneObject* panel, SceneObject* overlay, std::string text, std::string operation, float x) {
  SceneObject* button = Element(panel, text, {0.5f, 0}, {x, 56}, {220, 64});
  button->AddComponent<glow::UIImage>()->sprite = glow::LoadSprite("gui_button");
  auto* press = button->AddComponent<glow::UIButton>();
  press->target = overlay;
  press->operation = std::move(operation);
  SceneObject* label = button->scene()->CreateObject("Label", button);
  Text(label, std::move(text), 24, kOnButton);
}

SceneObject* Panel(SceneObject* content, Vec2 size) {
  SceneObject* panel = Element(content, "Panel", {0.5f, 0.5f}, {0, 0}, size);
  panel->AddComponent<glow::UIImage>()->sprite = glow::LoadSprite("gui_panel");
  return panel;
}

void SignInDialog(SceneObject* content, SceneObject* overlay) {
  SceneObject* panel = Panel(content, {680, 340});
  Text(Element(panel, "Title", {0.5f, 1}, {0, -58}, {600, 50}), "Sign in", 34, kTitle);
  Text(Element(panel, "Question", {0.5f, 0.5f}, {0, 18}, {580, 110}),
       "Sign in with the local profile to keep your achievements and best scores on this machine?",
       22, kText);
  // The buttons are 220 wide and their positions 260 apart, which leaves a gap of 40.
  Button(panel, overlay, "Sign in", "Agree", -130);
  Button(panel, overlay, "Not now", "Refuse", 130);
}

void PageScreen(SceneObject* content, SceneObject* overlay, const ServicePage& page) {
  // At least one column is kept for an empty page, as the row count below divides by it.
  const size_t columns = std::clamp<size_t>(page.lines.size(), 1, kMaxColumns);
  // Rounds up: 7 lines in 3 columns give (7 + 2) / 3 = 3 rows, and so a panel of 1218 by 324. An
  // empty page gives 0 rows, but then the loop that divides by rows does not run.
  const size_t rows = (page.lines.size() + columns - 1) / columns;
  const float width = kColumnWidth * static_cast<float>(columns);
  SceneObject* panel = Panel(content, {width + 120, kLineHeight * static_cast<float>(rows) + 240});
  Text(Element(panel, "Title", {0.5f, 1}, {0, -52}, {width, 50}), page.title, 32, kTitle);
  // With several columns the lines start at a common left edge, so that each column reads as a
  // list.
  const glow::TextAlignment alignment = columns == 1 ? glow::TextAlignment::Center : glow::TextAlignment::Left;
  for (size_t i = 0; i < page.lines.size(); ++i) {
    const float column = static_cast<float>(i / rows), row = static_cast<float>(i % rows);
    const Vec2 at{kColumnWidth * (column + 0.5f) - width / 2, -100 - kLineHeight * (row + 0.5f)};
    const ServicePage::Line& line = page.lines[i];
    Text(Element(panel, "Line", {0.5f, 1}, at, {kColumnWidth - 20, kLineHeight}), line.text, 19,
         line.lit ? kLit : kDim, alignment);
  }
  Button(panel, overlay, "Close", "Close", 0);
}

}  // namespace

// These names are the strings given to Button above; both places must change together.
void LocalServiceOverlay::Describe(glow::ClassBuilder<LocalServiceOverlay>& c) {
  c.Op("Agree", &LocalServiceOverlay::Agree);
  c.Op("Refuse", &LocalServiceOverlay::Refuse);
  c.Op("Close", &LocalServiceOverlay::Close);
}
GLOW_COMPONENT(LocalServiceOverlay)

void LocalServiceOverlay::Sync(glow::Scene& scene, const LocalGamesService& service) {
  // The overlay is searched for in the given scene each time and no pointer is kept, so after a
  // scene change a new one is made while a screen is still open.
  LocalServiceOverlay* overlay = scene.FindComponent<LocalServiceOverlay>(true);
  if (service.screen() == Screen::None) {
    if (overlay) scene.Destroy(overlay->object());
    return;
  }
  if (!overlay) {
    SceneObject* object = scene.CreateObject("GamesServiceOverlay");
    object->AddComponent<glow::Canvas>()->sortingOrder = kOverOtherCanvases;
    overlay = object->AddComponent<LocalServiceOverlay>();
  }
  // The leaderboard is compared as well, because switching from one board to another leaves the
  // screen value the same.
  if (overlay->shown != service.screen() || overlay->shownLeaderboard != service.shownLeaderboard()) {
    overlay->Build(service);
  }
}

void LocalServiceOverlay::Build(const LocalGamesService& service) {
  // Only the child named Content is replaced; the canvas and this component stay. The path must
  // match the name given to the new child below.
  if (SceneObject* old = object()->scene()->Find(object()->name() + "/Content")) {
    old->SetActive(false);  // gone at the end of the frame, unseen until then
    object()->scene()->Destroy(old);
  }
  // Recorded here so that the next Sync finds a match and does not build again.
  shown = service.screen();
  shownLeaderboard = service.shownLeaderboard();

  SceneObject* content = object()->scene()->CreateObject("Content", object());
  content->AddComponent<glow::UIRect>()->Stretch();
  auto* backdrop = content->AddComponent<glow::UIImage>();
  backdrop->color = kBackdrop;
  // The backdrop fills the whole area and takes part in hit tests, so presses beside the buttons
  // end here and not in the game's own UI beneath.
  backdrop->raycastTarget = true;

  const LocalProfile& profile = service.profile();
  switch (shown) {
    case Screen::SignIn: SignInDialog(content, object()); break;
    case Screen::Achievements: PageScreen(content, object(), AchievementsPage(profile)); break;
    case Screen::Leaderboards: PageScreen(content, object(), LeaderboardsPage(profile)); break;
    case Screen::Leaderboard: PageScreen(content, object(), LeaderboardPage(profile, shownLeaderboard)); break;
    case Screen::None: break;
  }
}

void LocalServiceOverlay::Agree() {
  if (LocalGamesService* service = ActiveLocalService()) service->AnswerSignIn(true);
}

void LocalServiceOverlay::Refuse() {
  if (LocalGamesService* service = ActiveLocalService()) service->AnswerSignIn(false);
}

// Takes the same path as the back key, so both ways of closing behave alike.
void LocalServiceOverlay::Close() {
  if (LocalGamesService* service = ActiveLocalService()) service->CloseScreen();
}
