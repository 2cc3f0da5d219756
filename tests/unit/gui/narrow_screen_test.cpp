// The title, its pop-up and the status screen on a wide screen, a laptop's and a phone held
// upright: the title's words, the panels and every GUI element stay whole on the screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "game/core/game.h"
#include "game/core/game_data.h"
#include "game/gui/gui.h"
#include "game/services/update_service_handler.h"
#include "support/headless_game.h"

namespace {

struct Screen {
  int width, height;
};
const Screen kScreens[] = {{1280, 720}, {2400, 1080}, {480, 700}};

std::string Name(const Screen& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// The named renderers lie wholly inside the main camera's view.
void ExpectSeenWhole(glow::Scene& scene, std::initializer_list<const char*> paths, const Screen& s) {
  const glow::Camera* camera = scene.FindWithTag("MainCamera")->GetComponent<glow::Camera>();
  for (const char* path : paths) {
    glow::SceneObject* o = scene.Find(path);
    ASSERT_NE(o, nullptr) << path;
    glow::Renderer* r = o->GetComponent<glow::Renderer>();
    ASSERT_NE(r, nullptr) << path;
    const glow::Bounds b = r->bounds();
    for (glow::Vec3 corner : {b.min(), b.max()}) {
      const glow::Vec3 vp = camera->WorldToViewportPoint(corner);
      EXPECT_TRUE(vp.x >= 0 && vp.x <= 1 && vp.y >= 0 && vp.y <= 1)
          << path << " reaches past the screen's edge on " << Name(s) << " (viewport " << vp.x << ", " << vp.y << ")";
    }
  }
}

// Every GUI picture and label shown lies wholly on the screen.
void ExpectGuiOnScreen(glow::Scene& scene, const Screen& s) {
  const glow::Vec2 size{static_cast<float>(s.width), static_cast<float>(s.height)};
  for (const glow::UINode& n : glow::LayoutUI(scene, size)) {
    const bool drawn = n.object->GetComponent<glow::UIImage>() || n.object->GetComponent<glow::UILabel>();
    if (!drawn) continue;
    const glow::Vec2 lo = n.ScreenPoint({n.rect.x, n.rect.y}), hi = n.ScreenPoint({n.rect.xMax(), n.rect.yMax()});
    const float slack = 1;  // rounding
    // Slid away, as the letterbox bars are while no cinematic runs.
    if (hi.x <= slack || hi.y <= slack || lo.x >= size.x - slack || lo.y >= size.y - slack) continue;
    EXPECT_TRUE(lo.x >= -slack && lo.y >= -slack && hi.x <= size.x + slack && hi.y <= size.y + slack)
        << n.object->path() << " is cut by the screen's edge on " << Name(s) << ": (" << lo.x << ", " << lo.y << ") to ("
        << hi.x << ", " << hi.y << ")";
  }
}

TEST(NarrowScreens, TheTitleAndItsPopupStayWhole) {
  GameData::SetAppDataFolder(glow::test::TempDir("narrow"));
  UpdateServiceHandler::Get()->addressOverride = "http://127.0.0.1:9/version.json";  // nothing answers; no lookup
  for (const Screen& s : kScreens) {
    glow::test::HeadlessGame game(s.width, s.height);
    ASSERT_TRUE(game.Load("Start"));
    game.StepSeconds(4);  // the title animation has shown the buttons
    glow::Scene& scene = *game.engine.scene();
    ExpectSeenWhole(scene, {"Title/Text", "Title/Subtitle"}, s);
    ExpectGuiOnScreen(scene, s);
    scene.FindComponents<Gui>().front()->GameResetButtonPressed();
    game.StepSeconds(1);
    ASSERT_TRUE(scene.Find("Gui/Popup")->activeInHierarchy()) << Name(s);
    ExpectGuiOnScreen(scene, s);
  }
}

TEST(NarrowScreens, TheStatusPanelStaysWhole) {
  GameData::SetAppDataFolder(glow::test::TempDir("narrow"));
  Game::Get()->GetGameData()->DeletePlayData();
  for (const Screen& s : kScreens) {
    glow::test::HeadlessGame game(s.width, s.height);
    ASSERT_TRUE(game.Load("LevelStatus"));
    game.StepSeconds(7.5f);  // the sign has come down into the panel
    glow::Scene& scene = *game.engine.scene();
    ExpectSeenWhole(scene, {"Board/Panel", "Board/FollowerLabel", "Board/Time", "Board/Points", "Sign/Board"}, s);
  }
}

}  // namespace
