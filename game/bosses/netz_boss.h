#pragma once
// World 3's boss: a big spider over a field of nets guarded by spider groups. Three times the
// big spider lets four followers go, and the player brings every one of them into the boss's
// volume; each wave the spiders turn faster, and the later waves open the groups' nets without
// camera flights and close the start net again. A switch's "MakeInactive" during a wave hurts
// the big spider; after the third wave it is done and the camera shows the exit opening.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/base/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"
#include "game/camera/camera_focus_point.h"
#include "game/hazards/netz.h"
#include "game/hazards/spider.h"
#include "game/hazards/spider_warbe.h"
#include "game/level/trigger.h"

class NetzBoss : public glow::Behaviour {
 public:
  glow::Ref<CameraFocusPoint> bigSpiderFocusPoint;
  glow::Ref<CameraFocusPoint> exitFocusPoint;
  glow::Ref<Trigger> exitTrigger;
  glow::Ref<Spider> bigSpider;
  glow::Ref<glow::SceneObject> spawnPoint;
  glow::TemplateRef followerTemplate;
  glow::Ref<glow::AudioSource> musicSource;
  glow::AudioClipRef fightAudioClip, preFightAudioClip;
  glow::Ref<glow::AudioSource> audioSource;
  glow::AudioClipRef destroyAudioClip, doneAudioClip, spawnAudioClip;
  glow::Ref<Netz> startNetz;
  glow::Ref<Trigger> startNetzTrigger;
  std::vector<glow::Ref<SpiderWarbe>> spiderWarben;

  static void Describe(glow::ClassBuilder<NetzBoss>& c);

  void Start() override;
  void OnTriggerEnter(const glow::Contact& contact) override;
  glow::Routine StartUp();
  // Receiver messages.
  void MakeActive();
  void MakeInactive();
  void Released() {}
  glow::Routine Focused();
  void FollowerInGoalChanged();
  void SetSpiderRotationSpeed(float speed);
  void DisableWarbenWithoutFocus();
  void SpanFollower(int count);
  void PlayFightMusic();
  void PlayPreFightMusic();
  void PlayAudioClip(glow::AudioClipRef clip);

  int GetState() const { return state; }
  int GetSpawnedCount() const { return spawnedCnt; }
  int GetFollowerSafed() const { return followerSafed; }

 private:
  glow::Routine Wave(float spiderSpeed);

  int state = -1;
  int spawnedCnt = 0;
  int followerSafed = 0;  // released followers that have reached the volume, each once
  std::vector<glow::Ref<glow::SceneObject>> stillOut;  // released and not yet in the volume
};
