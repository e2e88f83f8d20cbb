#pragma once
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "shell/Singleton.h"

// What the station's treatments have come to: the syringe injected, every foam spot lit and
// rinsed (then the pet is clean), the parasites found and tapped off, every needle out. The status
// line says what the tool in hand wants and counts what it has done ("3 of 12 soaped"); once its
// treatment is done it names the next tool. It opens the finish panel once all are done.
class StationProgress final : public Singleton<StationProgress> {
public:
    static void Describe(engine::ClassInfo<StationProgress>& info);

    struct Count {
        int done = 0;
        int total = 0;
    };
    struct Treatments {
        bool injected = false;
        Count foamLit;        // spots lit now or rinsed
        Count foamRinsed;     // spots rinsed away and not lit again
        int foamToSoap = 0;   // spots never lit yet
        int foamToRinse = 0;  // spots lit now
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
    // The first tool on the bar whose treatment is not done (StationToolBar::Tool), or -1.
    int nextTool() const;
    // Whether `tool`'s own part is done (the sponge's once no spot waits for soap).
    bool toolDone(int tool) const;

protected:
    void onFrame() override;

private:
    void measure();
    void showWholePet();
    std::string statusLine() const;

    Treatments treatments_;
    bool finished_ = false;
};
