/*
 * Compares the built-in version code with the two versions the handler reports, and dispatches the
 * outcome as an event.
 */
#include "game/services/update_service.h"

#include "build_info.h"
#include "game/core/event_handler.h"
#include "game/services/service_settings.h"

void UpdateService::Describe(glow::ClassBuilder<UpdateService>& c) {
  c.Field("currentVersion", &UpdateService::currentVersion);
  c.Field("storeUrl", &UpdateService::storeUrl);
  c.Field("updateUrl", &UpdateService::updateUrl);
}
GLOW_COMPONENT(UpdateService)

UpdateService::UpdateService()
    : currentVersion(GLOW_VERSION_CODE), storeUrl(GLOW_STORE_URL), updateUrl(GLOW_UPDATE_URL) {}

void UpdateService::Start() {
  updateServiceHandler = UpdateServiceHandler::Get();
  // The callback holds a bare this, so it must not run after the component is gone.
  StartRoutine(updateServiceHandler->RequestUpdateData(
      updateUrl, [this](int recommended, int forced) { HandleUpdateData(recommended, forced); }));
}

void UpdateService::HandleUpdateData(int recommended, int forced) {
  // Equal versions pass: version 5 with forced 5 and recommended 7 gets only the recommendation. A
  // missing version arrives as -1 and triggers nothing.
  if (currentVersion < forced) {
    EventHandler::DispatchEvent(EVENT_VERSION_FORCED, storeUrl);
  } else if (currentVersion < recommended) {
    EventHandler::DispatchEvent(EVENT_VERSION_RECOMMENTED, storeUrl);
  }
}
