#pragma once
// The version check of the title scene: on its first frame it asks the handler for the
// version document and judges it. Older than the oldest allowed version, the GUI offers only
// the update; older than the recommended one, it offers the update beside the start button.
// Either way the event carries the store link.
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/class_builder.h"
#include "game/services/update_service_handler.h"

class UpdateService : public glow::Behaviour {
 public:
  static void Describe(glow::ClassBuilder<UpdateService>& c);

  static inline const std::string EVENT_VERSION_FORCED = "UpdateServiceEventVersionForced";
  static inline const std::string EVENT_VERSION_RECOMMENTED = "UpdateServiceEventVersionRecommented";

  UpdateService();

  int currentVersion;      // the installed version
  std::string storeUrl;    // the game's page in the store
  std::string updateUrl;   // the version document

  // At most one event: the forced one wins.
  void HandleUpdateData(int recommended, int forced);

 protected:
  void Start() override;

 private:
  UpdateServiceHandler* updateServiceHandler = nullptr;
};
