#pragma once
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "shell/Singleton.h"

// What the station's treatments have come to: the syringe injected, every foam spot lit and
// rinsed (then the pet is clean), the parasites found and tapped off, every needle out. It names
// the task of the current tool on the status line and opens the finish panel once all are done.
class StationProgress final : public Singleton<StationProgress> {
public:
    static void Describe(engine::ClassInfo<StationProgress>& info);

    struct Count {
        int done = 0;
        int total = 0;
    };
    struct Treatments {
        bool injected = false;
        Count foamLit;     // spots lit now or rinsed
        Count foamRinsed;  // spots rinsed away and not lit again
        bool washed = false;
        bool bugsFound = false;
        Count bugsOff;
        Count needlesOut;
        bool parasitesDone() const { return bugsFound && bugsOff.total > 0 && bugsOff.done == bugsOff.total; }
        bool needlesDone() const { return needlesOut.total > 0 && needlesOut.done == needlesOut.total; }
        bool allDone() const { return injected && washed && parasitesDone() && needlesDone(); }
    };

    engine::Ref<engine::TextLabel> statusText;
    engine::Ref<engine::TextLabel> summaryText;
    engine::Ref<engine::SceneObject> finishPanel;

    const Treatments& treatments() const { return treatments_; }
    // "syringe injected, foam 12/12 rinsed, bugs 6/6 off, needles 3/3 out"
    std::string summary() const;
    bool finished() const { return finished_; }

protected:
    void onFrame() override;

private:
    void measure();
    void showWholePet();
    std::string statusLine() const;

    Treatments treatments_;
    bool finished_ = false;
};
