#pragma once
// Analytics hooks on level start, fail and success. No analytics service is connected; the hooks
// are where one would send its events.
//
//   Zavo::Managers::SDKManager::Instance()->Initialize();   // registers the hooks once

#include "game/app/SceneSingleton.h"
#include "game/events/EventArgs.h"

namespace Zavo::Managers {

class SDKManager : public Zavo::Utility::SceneSingleton<SDKManager> {
public:
    void Initialize();
    bool IsInitialized() const { return isInitialized; }

    // LevelStart carries IntArgs (the stored level number); fail and success carry nothing.
    void LogLevelStartEvent(Events::EventArgs* levelNumber);
    void LogLevelFailEvent(Events::EventArgs* levelNumber);
    void LogLevelCompleteEvent(Events::EventArgs* levelNumber);

private:
    bool isInitialized = false;
};

}  // namespace Zavo::Managers
