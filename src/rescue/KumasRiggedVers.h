#pragma once
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

// A rigged cloth held in its first pose: 0.5 s after it starts, every rigid body of its object and
// active descendants is let go, its sphere collider shrunk to a solid 0.01, and the cloth opens.
class KumasRiggedVers final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<KumasRiggedVers>& info);

    static constexpr double kOpenDelay = 0.5;
    static constexpr float kOpenRadius = 0.01f;

    void OpenCLothe();

protected:
    void onStart() override;
};
