#pragma once
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "rescue/MakasPAthFollowMech.h"
#include "shell/ProgressBar.h"

// Runs the tailor scene around its path scissors, which themselves only set flags: it sets the
// scene's gravity, fills the bar as paths are cut, and opens the finish panel `panelDelay` s after
// the run is finished completely, titled by whether the perfect finisher was reached. The perfect
// finisher waits at the end of the last path for scissors that cut every path in one hold: once
// the pointer has been held and lets go before the end, it is taken away.
class TailorDirector final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<TailorDirector>& info);

    engine::Ref<MakasPAthFollowMech> scissors;
    engine::Ref<engine::SceneObject> perfectFinisher;
    engine::Ref<engine::SceneObject> finishPanel;
    engine::Ref<engine::TextLabel> title;
    engine::Ref<ProgressBar> progress;
    engine::vec3 gravity{0.0f, -9.81f, 0.0f};
    float panelDelay = 1.0f;
    std::string perfectTitle = "PERFECT CUT!";
    std::string finishedTitle = "ALL CUT!";

    void OpenFinishPanel();

protected:
    void onCreated() override;
    void onFrame() override;

private:
    bool held_ = false;
    bool panelDue_ = false;
};
