#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "rescue/RopeMaterial.h"

// A list of ropes that something waits on (the director, a limb group).
using RopeList = std::vector<engine::Ref<RopeMaterial>>;

// Takes every cut rope (`Kesilebilir` false) off the list and returns how many went. A rope that
// no longer exists holds nothing, so it goes too.
int removeCutRopes(RopeList& ropes);
